#pragma once

#include "economy/DataManager.h"
#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// Tells the player that their progress cannot be saved: a short line above
// the bottom buttons, up for as long as the data manager's saves fail
// (and a few seconds at least), gone once they land again. The log has the
// reason.
class SaveFailedNotice : public Behaviour<SaveFailedNotice> {
 public:
  GameObject* objSaveFailed = nullptr;
  float showSeconds = 6.0f;

  void Start() override {
    if (!DataManager::instance) return;
    DataManager::instance->hooks.savesFailed = [this] { Show(); };
    DataManager::instance->hooks.savesLanded = [this] { failing_ = false; };
  }
  void OnDestroy() override {
    // The data manager may go first when the scene is torn down.
    if (!DataManager::instance) return;
    DataManager::instance->hooks.savesFailed = nullptr;
    DataManager::instance->hooks.savesLanded = nullptr;
  }
  void Show() {
    failing_ = true;
    if (!objSaveFailed) return;
    objSaveFailed->SetActive(true);
    left_ = showSeconds;
  }
  void Update() override {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0 && failing_) left_ = 0.001f;  // stays while saves fail
    if (left_ <= 0 && objSaveFailed) objSaveFailed->SetActive(false);
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(objSaveFailed); }

 private:
  float left_ = 0;
  bool failing_ = false;
};
