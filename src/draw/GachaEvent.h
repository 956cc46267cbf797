#pragma once

#include "platform/core/Component.h"

// The sound points of the reveal scene's animation.
class GachaEvent : public Behaviour<GachaEvent> {
 public:
  void CallCrumbling();
  void CallPop();
};
