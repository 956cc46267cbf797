#pragma once

#include "platform/core/Component.h"

// A bubble that swells a little and back, over and over, from its start.
class BubbleBouncing : public Behaviour<BubbleBouncing> {
 public:
  void Start() override;
};
