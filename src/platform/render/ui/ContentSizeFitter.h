#pragma once

#include "platform/core/Component.h"

// Sizes its own rectangle to what its content wants (a list that grows with its rows).
class ContentSizeFitter final : public Behaviour<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};
