#pragma once

#include "platform/core/Component.h"

// The object HUD's edit button: opens edit mode on the selected object, then
// closes the HUD.
class HudEditMode : public Behaviour<HudEditMode> {
 public:
  int id = 0;

  void OnClick();
};
