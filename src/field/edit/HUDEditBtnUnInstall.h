#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// The edit HUD's remove button: takes the edited object off the field.
class HUDEditBtnUnInstall : public Behaviour<HUDEditBtnUnInstall>, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData& e) override;
};
