#pragma once

#include "economy/DataManager.h"
#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// Tells the player once that their progress could not be saved: a short
// line near the top of the screen for a few seconds, when the data manager
// says its saves fail (the log has the reason).
class SaveFailedNotice : public Behaviour<SaveFailedNotice> {
 public:
  GameObject* objSaveFailed = nullptr;
  float showSeconds = 6.0f;

  void Start() override {
    if (DataManager::instance) DataManager::instance->hooks.savesFailed = [this] { Show(); };
  }
  void OnDestroy() override {
    if (DataManager::instance) DataManager::instance->hooks.savesFailed = nullptr;
  }
  void Show() {
    if (!objSaveFailed) return;
    objSaveFailed->SetActive(true);
    left_ = showSeconds;
  }
  void Update() override {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0 && objSaveFailed) objSaveFailed->SetActive(false);
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(objSaveFailed); }

 private:
  float left_ = 0;
};
