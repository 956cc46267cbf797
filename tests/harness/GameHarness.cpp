#include "harness/GameHarness.h"

#include "content/GameScene.h"
#include "economy/GameManager.h"
#include "tutorial/TutorialManager.h"

namespace {

void BuildGame(const Harness::Options& options) {
  BuildGameScene();
  // Most tests play a garden whose first-run guide is over, as a returning
  // player's is: the start sequence ends the guide instead of running it
  // (nothing of it is saved).
  if (!options.tutorial && GameManager::instance)
    GameManager::instance->startTutorial = [] {
      if (!TutorialManager::instance) return;
      TutorialManager::instance->tutoNum = 99;
      TutorialManager::instance->NextTutorial();
    };
}

}  // namespace

GameHarness::GameHarness(const Options& options) : Harness(options, BuildGame) {}
