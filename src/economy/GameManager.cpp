/*
 * Registers the single instance, then brings the game up in a fixed order. Tables come before
 * player state, and the screen is built from both. A StartupError ends the game with exit code 1.
 */
#include "economy/GameManager.h"

#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "startup/StartupError.h"

void GameManager::Awake() {
  Log::Warning("Start Scripts here");
  if (!RegisterInstance(this)) return;
  mainCamera = Camera::main;
  Device::neverSleep = true;
  Device::targetFrameRate = 40;
}

void GameManager::Start() {
  // An instance that is not the registered one must not load everything a second time.
  if (instance != this) return;
  // A step that fails stops the rest: the game says why and quits.
  try {
    CSVLoader::instance->LoadAllGameData();
    CSVLoader::instance->CheckGameTables();
    ImageManager::instance->LoadAllResourcesImages();
    DataManager::instance->LoadAllUserData();
    if (buildScreen) buildScreen();
    DailyQuestManager::instance->SetAllQuests();
    if (startTutorial) startTutorial();
    started = true;
  } catch (const StartupError& e) {
    Log::Error(std::string("start-up stopped: ") + e.what());
    Device::exitCode = 1;
    Device::Quit();
  }
}
