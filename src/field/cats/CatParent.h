#pragma once

#include "field/cats/FieldCat.h"
#include "platform/core/Component.h"

// The root of a cat object; cat is the cat on the root's first child, found
// when the root wakes.
class CatParent : public Behaviour<CatParent> {
 public:
  FieldCat* cat = nullptr;

  void Awake() override;
};
