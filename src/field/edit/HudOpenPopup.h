#pragma once

#include "platform/core/Component.h"

// The object HUD's info button: opens the info popup of the selected entry,
// then closes the HUD.
class HudOpenPopup : public Behaviour<HudOpenPopup> {
 public:
  // The entry whose info to open; set whenever a field object is selected.
  int id = 0;

  void OnClick();
};
