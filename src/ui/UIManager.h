#pragma once

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "startup/Singleton.h"

// The interface: HUD, panels and the collection lists.
class UIManager : public Manager<UIManager> {
 public:
  // The review prompt panel (shown by DataManager.ReviewCheck).
  GameObject* uiPop = nullptr;

  void CreateUIItems() {}
  void RefreshAllUI() {}
  // The top bar's currency counters.
  void RefreshUpperUI() {}

  // Notifications from the economy; the HUD and the lists redraw on them.
  void RefreshHeartPerMinute() {}
  void RefreshCatUI() {}
  void RefreshCatCount() {}
  void RefreshBuildingUI() {}
  void RefreshFishingSkillUI() {}
  void MiniGameClose() {}
  // Brings the HUD back and hides it again after 10 s without presses.
  void RestartCoroutineCanvasGameComeout() {}

  void OpenPopup(GameObject* panel) {
    if (panel) panel->SetActive(true);
    lastPopup_ = panel;
  }
  void ClosePopup() {
    if (lastPopup_) lastPopup_->SetActive(false);
    lastPopup_ = nullptr;
  }
  void Quit() { Device::Quit(); }

 private:
  GameObject* lastPopup_ = nullptr;
};
