#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// The edit HUD's cancel button: the edited object goes back to where edit
// mode found it, and edit mode closes.
class HUDEditBtnCancle : public Behaviour<HUDEditBtnCancle>, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData& e) override;
};
