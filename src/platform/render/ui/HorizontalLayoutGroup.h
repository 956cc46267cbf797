#pragma once

#include "platform/render/ui/LayoutGroup.h"

// Lines its children up from the left.
class HorizontalLayoutGroup final : public Behaviour<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  HorizontalLayoutGroup() { vertical_ = false; }
};
