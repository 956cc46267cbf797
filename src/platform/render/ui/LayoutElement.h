#pragma once

#include "platform/core/Component.h"

// Overrides the sizes a layout group reads from an element (-1 leaves one
// alone), or takes the element out of its parent's layout.
class LayoutElement final : public Behaviour<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f, minHeight = -1.0f;
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};
