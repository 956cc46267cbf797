#pragma once

// The whole game booted headless in a fresh data folder, as a returning
// player's garden: the first-run guide is over (its blind and bubble would
// cover the frame), the clock fake and the random seed fixed. The start
// sequence has run when the constructor returns.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/GameScene.h"
#include "economy/GameManager.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "tutorial/TutorialManager.h"

class BootedGame {
 public:
  static constexpr float kFrame = 1.0f / 40.0f;

  explicit BootedGame(const std::string& name) {
    folder_ = std::filesystem::temp_directory_path() / ("purrvale-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Device::SetDataFolder(folder_.string());
    Log::SetMinimumLevel(Log::Level::Warning);
    WallClock::SetFake(*WallClock::Parse("2026-12-23 10:00:00"));
    Random::InitState(7);
    Scene::Current().Clear();
    BuildGameScene();
    GameManager::instance->startTutorial = [] {
      TutorialManager::instance->tutoNum = 99;
      TutorialManager::instance->NextTutorial();
    };
    Scene::Current().Step(kFrame);  // the start sequence
  }
  ~BootedGame() {
    Scene::Current().Clear();
    WallClock::UseSystem();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  static void Run(float seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) Scene::Current().Step(kFrame);
  }

 private:
  std::filesystem::path folder_;
};
