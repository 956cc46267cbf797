/*
 * Boots the economy for tests by passing the base harness a callback that builds the scene. The
 * callback creates the tagged camera first and then one object for each manager, in a fixed order.
 * The cloud report hook is static, so it is cleared at the start of each build; otherwise a hook
 * set earlier would carry over.
 */
#include "EconomyHarness.h"

#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "economy/GoogleManager.h"
#include "economy/TimeManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"

namespace {

template <class T>
void AddManager(const char* name) {
  GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void EconomyHarness::BuildScene() {
  // No options page hears the cloud's reports (the game's page takes them
  // over when it is built).
  GoogleManager::onReport = nullptr;
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform.localPosition = {0.0f, 0.0f, -10.0f};
  camera->AddComponent<Camera>();
  AddManager<GameManager>("GameManager");
  AddManager<CSVLoader>("CSVLoader");
  AddManager<ImageManager>("ImageManager");
  AddManager<DataManager>("DataManager");
  AddManager<TimeManager>("TimeManager");
  AddManager<DailyQuestManager>("DailyQuestManager");
  AddManager<BuffManager>("BuffManager");
  AddManager<GoogleManager>("GoogleManager");
}

// The lambda captures nothing and calls a static method, so the base may run it before this object
// is fully constructed.
EconomyHarness::EconomyHarness(const Options& options) : Harness(options, [](const Options&) { BuildScene(); }) {}
