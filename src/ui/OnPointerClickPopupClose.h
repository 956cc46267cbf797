#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"
#include "ui/UIManager.h"

// Tapping it closes the top panel (the dimmed area around a panel).
class OnPointerClickPopupClose : public Behaviour<OnPointerClickPopupClose>, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { UIManager::instance->ClosePopup(); }
};
