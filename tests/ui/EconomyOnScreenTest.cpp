// What the economy shows on the screens, through the whole booted game: the
// review prompt, and the line that says saves failed.
#include <gtest/gtest.h>

#include "economy/DataManager.h"
#include "economy/DyingDisk.h"
#include "economy/EconomyFixture.h"
#include "harness/GameHarness.h"
#include "platform/core/GameObject.h"
#include "platform/render/SceneInspector.h"
#include "platform/render/ui/Text.h"
#include "ui/UIManager.h"

namespace {

using Formulas = EconomyTestOn<GameHarness>;

DataManager& Data() { return *DataManager::instance; }

Harness::Options FirstLaunch() {
  Harness::Options options;
  options.clock = "2025-12-17 19:33:20";  // as the save files tests' first launch
  return options;
}

TEST_F(Formulas, TheReviewPromptShowsOnceAtTheSeventhCatAndLeavesTheSoundAlone) {
  GameObject* prompt = GameObject::Create("ReviewPopup");
  prompt->SetActive(false);
  UIManager::instance->uiPop = prompt;
  for (int i = 0; i < 6; ++i) Data().CreateCatData(1000000 + i);
  Data().ReviewCheck();
  EXPECT_FALSE(prompt->activeSelf()) << "six cats are not enough";
  Data().CreateCatData(1000006);
  Data().ReviewCheck();
  EXPECT_TRUE(prompt->activeSelf());
  prompt->SetActive(false);
  Data().ReviewCheck();
  EXPECT_FALSE(prompt->activeSelf()) << "only once";
  EXPECT_EQ(Item(99), 1) << "the sound stays on";

  // The prompt's mark is saved with the next item save.
  Data().AddItemValue(0, 1);
  Data().FlushSaves();
  game->Restart();
  UIManager::instance->uiPop = prompt = GameObject::Create("ReviewPopup");
  prompt->SetActive(false);
  Data().ReviewCheck();
  EXPECT_FALSE(prompt->activeSelf());
}

// Saves that fail show one short line on screen, in the game's language, for
// as long as they fail; it goes once they land again, and comes back if they
// fail again.
TEST(SaveFiles, FailingSavesKeepOneLineOnScreenUntilTheyLandAgain) {
  const std::pair<bool, const char*> languages[] = {{false, "진행 상황을 저장하지 못했어요"},
                                                    {true, "Your progress could not be saved"}};
  for (const auto& [english, line] : languages) {
    SCOPED_TRACE(line);
    DyingDisk disk;
    GameHarness game(FirstLaunch());
    if (english) UIManager::instance->BtnLanguageChange();  // a new player starts in Korean
    Data().FlushSaves();
    game.Frames(2);
    EXPECT_EQ(SceneInspector::Find("objSaveFailed"), nullptr) << "nothing to say while saves land";
    auto failOnce = [&] {
      disk.dead = true;
      Data().AddItemValue(1, 5);
      game.Frame();
      Data().FlushSaves();
      game.Frame();
    };
    failOnce();
    GameObject* shown = SceneInspector::Find("objSaveFailed");
    ASSERT_NE(shown, nullptr);
    Text* text = shown->Find("txtSaveFailed")->GetComponent<Text>();
    EXPECT_EQ(text->text, line);
    game.RunFor(20);
    EXPECT_NE(SceneInspector::Find("objSaveFailed"), nullptr) << "it stays while saves fail";
    disk.dead = false;
    Data().FlushSaves();
    game.Frames(3);
    EXPECT_EQ(SceneInspector::Find("objSaveFailed"), nullptr) << "and goes once they land";
    Data().AddItemValue(1, 5);
    game.Frame();
    Data().FlushSaves();
    game.Frames(3);
    EXPECT_EQ(SceneInspector::Find("objSaveFailed"), nullptr) << "saves that land say nothing";
    failOnce();
    EXPECT_NE(SceneInspector::Find("objSaveFailed"), nullptr) << "failing again, it is back";
    disk.dead = false;
    game.Shutdown();
  }
}

}  // namespace
