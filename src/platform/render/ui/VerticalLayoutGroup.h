#pragma once

#include "platform/render/ui/LayoutGroup.h"

// Stacks its children from the top down.
class VerticalLayoutGroup final : public Behaviour<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  VerticalLayoutGroup() { vertical_ = true; }
};
