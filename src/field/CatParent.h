#pragma once

#include "platform/core/Component.h"

// What the field builder asks of a new cat on the field.
class FieldCat {
 public:
  // The cat takes its id, animations and production, and jumps to a random spot.
  virtual void OnCreated(int id) = 0;

  virtual ~FieldCat() = default;
};

// The root of a cat object; cat is the cat on the root's first child, found
// when the root wakes.
class CatParent : public Behaviour<CatParent> {
 public:
  FieldCat* cat = nullptr;

  void Awake() override;
};
