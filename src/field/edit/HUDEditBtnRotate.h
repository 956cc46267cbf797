#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// The edit HUD's rotate button: mirrors the edited object and saves the
// mirror at once, so it survives a later cancel.
class HUDEditBtnRotate : public Behaviour<HUDEditBtnRotate>, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData& e) override;
};
