#include "harness/GameHarness.h"

#include "content/GameScene.h"
#include "economy/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguagePrompt.h"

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
  // A first launch's language question, answered as a player who takes the
  // language offered.
  if (options.tutorial && !options.askLanguage && GameManager::instance)
    GameManager::instance->startTutorial = [start = GameManager::instance->startTutorial] {
      if (start) start();
      if (LanguagePrompt::instance && LanguagePrompt::instance->Asking()) LanguagePrompt::instance->BtnLanguageOK();
    };
}

}  // namespace

GameHarness::GameHarness(const Options& options) : Harness(options, BuildGame) {}
