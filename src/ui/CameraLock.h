#pragma once

#include "input/ControlManager_Unified.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Marks a full-screen panel that takes the garden's pinch and wheel zoom
// while it is shown. However the panel goes (its button, the back key, a tap
// outside, the game hiding it), the zoom comes back once no such panel is left.
class CameraLock : public Behaviour<CameraLock> {
 public:
  void OnEnable() override {
    Registry<CameraLock>::Add(this);
    Apply();
  }
  void OnDisable() override {
    Registry<CameraLock>::Remove(this);
    Apply();
  }

 private:
  // Also on the way out, when the controller may have gone first.
  static void Apply() {
    if (ControlManager_Unified::instance)
      ControlManager_Unified::instance->controllable = Registry<CameraLock>::Items().empty();
  }
};
