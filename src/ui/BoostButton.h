#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"

class Button;

// A boost or free-draw button: it cannot be pressed while its boost runs or
// cools down (the boost's end makes it usable again), and a button that
// cannot be pressed shows its icon faded.
class BoostButton : public Behaviour<BoostButton> {
 public:
  Button* button = nullptr;
  // 0 automatic fishing, 2 double catch; -1 for a button the boosts lock themselves.
  int boost = -1;

  void Update() override;
  void RemapReferences(const CopyMap& map) override { map.Remap(button); }
};
