#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "draw/GachaAnim.h"
#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "field/drops/TrashField.h"
#include "harness/GameHarness.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIManager.h"

namespace {

GameHarness::Options WithTutorial() {
  GameHarness::Options o;
  o.tutorial = true;
  return o;
}

TutorialManager* Tuto() { return TutorialManager::instance; }

std::string Description(int id) { return DataManager::dSelectedLanguage->At(id).Description; }

// The step on screen: the counter has moved on past it (further at a wait).
int Running() {
  TutorialManager* t = Tuto();
  if (t->TutoUIA->activeSelf()) return 11;
  if (t->TutoUIB->activeSelf()) return 16;
  return t->tutoNum >= 90 ? 32 : t->tutoNum - 1;
}

// Plays on until the given step is on screen, as pressing each step's
// button would, with both lifetime goals met.
void PlayTo(GameHarness& game, int step) {
  DataManager::instance->AddItemValue(0, 100);
  DataManager::instance->AddItemValue(1, 10);
  for (int guard = 0; Running() < step && guard < 100; ++guard) {
    if (Running() == 11 || Running() == 16)
      game.Frame();
    else
      Tuto()->NextTutorial();
  }
  ASSERT_EQ(Running(), step);
}

void TapAt(GameHarness& game, GameObject* element) { game.Tap(Harness::Centre(element)); }

}  // namespace

// A new game talks through steps 0 to 4; step 5 points at the draw button
// with a copy on the blind that is the only thing a press can reach.
TEST(Tutorial, ANewGameTalksThenPointsAndOnlyTheCopyTakesAPress) {
  GameHarness game(WithTutorial());
  UIManager* ui = UIManager::instance;
  TutorialManager* t = Tuto();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(ui->tutorialEnded);
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Running(), step);
    EXPECT_TRUE(t->blind->activeInHierarchy());
    EXPECT_TRUE(t->tutoButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(t->tutoConText->text, Description(6000000 + step));
    EXPECT_EQ(t->myButton, nullptr);
    TapAt(game, t->tutoButton->gameObject());
  }
  EXPECT_EQ(Running(), 5);
  EXPECT_FALSE(t->tutoButton->gameObject()->activeInHierarchy());
  ASSERT_NE(t->myButton, nullptr);
  GameObject* copy = t->myButton->gameObject();
  GameObject* target = t->newTargetButtons[0]->gameObject();
  EXPECT_EQ(copy->parent(), t->blind);
  game.RunFor(0.2);
  Vector2 at = Harness::Centre(copy), want = Harness::Centre(target);
  EXPECT_NEAR(at.x, want.x, 1.0f);
  EXPECT_NEAR(at.y, want.y, 1.0f);
  ASSERT_NE(t->catHand, nullptr);
  EXPECT_EQ(t->catHand->parent(), copy);
  EXPECT_FLOAT_EQ(t->catHand->GetComponent<RectTransform>()->anchoredPosition.y, 1.5f * TutorialManager::kUnit);

  // Presses anywhere else do nothing: no gold from the lawn, no board.
  const double gold = DataManager::duItemData.At(1)->value;
  for (GameObject* other : {t->newTargetButtons[13]->gameObject(), ui->gameCanvas}) TapAt(game, other);
  game.Tap({40, 600});
  EXPECT_EQ(DataManager::duItemData.At(1)->value, gold);
  EXPECT_TRUE(ui->Popups.empty());
  EXPECT_EQ(Running(), 5);

  // The copy does what the draw button does, then the next step points.
  TapAt(game, copy);
  EXPECT_TRUE(ui->pages->activeSelf());
  EXPECT_EQ(Running(), 6);
  EXPECT_EQ(t->tutoConText->text, Description(6000006));
}

// Quitting during a step and starting again resumes at its save point;
// after the fishing goal was met, the wait of step 11 is met at once.
TEST(Tutorial, QuittingAtAStepResumesAsTheSavePointsSay) {
  struct Case {
    int quitAt, resumesAt;
  };
  for (Case c : {Case{3, 0}, Case{8, 9}, Case{12, 9}, Case{15, 16}, Case{20, 17}, Case{25, 24}, Case{29, 31}}) {
    SCOPED_TRACE("quit during step " + std::to_string(c.quitAt));
    GameHarness game(WithTutorial());
    PlayTo(game, c.quitAt);
    const double fish = DataManager::duItemData.At(0)->value;
    game.Restart();
    EXPECT_EQ(Running(), c.resumesAt);
    EXPECT_EQ(DataManager::duItemData.At(0)->value, fish) << "currency is kept";
    if (c.quitAt == 12) {
      PlayTo(game, 11);
      game.Frame();
      EXPECT_EQ(Running(), 12);
      EXPECT_FALSE(Tuto()->TutoUIA->activeSelf());
    }
  }
}

// The continue press after step 32 hands the game over, for good.
TEST(Tutorial, TheEndHandsTheGardenToThePlayerAndStaysEnded) {
  GameHarness game(WithTutorial());
  UIManager* ui = UIManager::instance;
  PlayTo(game, 32);
  EXPECT_EQ(TrashField::instance->count, 0) << "no trash while the guide runs";
  GameObject* lake = Tuto()->lake;
  const float hudAt = ui->canvasGameUpleft->anchoredPosition.x;
  TapAt(game, Tuto()->tutoButton->gameObject());
  game.Frame();
  EXPECT_TRUE(ui->tutorialEnded);
  EXPECT_EQ(TrashField::instance->count, 1) << "the first piece of trash turns up as the guide ends";
  EXPECT_EQ(TutorialManager::instance, nullptr) << "the guide removed itself";
  EXPECT_EQ(ui->tutorialManager, nullptr) << "and the interface holds no pointer to it";
  EXPECT_TRUE(lake->activeSelf());
  EXPECT_TRUE(ui->gameCanvas->activeSelf());
  game.RunFor(11);
  EXPECT_LT(ui->canvasGameUpleft->anchoredPosition.x, hudAt - 1) << "the HUD slides away when left alone";

  game.Restart();
  game.Frame();
  EXPECT_TRUE(UIManager::instance->tutorialEnded);
  EXPECT_EQ(TutorialManager::instance, nullptr);
  EXPECT_TRUE(UIManager::instance->gameCanvas->activeSelf());
}

namespace {

Rect ScreenRectOf(GameObject* o) {
  Canvas::ForceUpdateCanvases();
  Vector3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Played through with real presses at three window shapes, the bubble never
// lies over the copy it talks about, and every pointing step has its copy.
TEST(Tutorial, TheBubbleNeverCoversItsButtonAtAnyWindowSize) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 1170}, Size{1080, 2340}, Size{1280, 720}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen::SetSize(size.w, size.h);
    {
      GameHarness game(WithTutorial());
      int pointed = 0;
      for (int guard = 0; guard < 300 && TutorialManager::instance; ++guard) {
        TutorialManager* t = Tuto();
        UIManager* ui = UIManager::instance;
        if (t->TutoUIA->activeSelf() || t->TutoUIB->activeSelf()) {
          DataManager::instance->AddItemValue(t->TutoUIA->activeSelf() ? 0 : 1, 100);
          game.Frame();
        } else if (t->tutoButton->gameObject()->activeInHierarchy()) {
          TapAt(game, t->tutoButton->gameObject());
        } else if (t->myButton) {
          game.RunFor(0.3);
          SCOPED_TRACE("step " + std::to_string(Running()));
          GameObject* copy = t->myButton->gameObject();
          EXPECT_FALSE(Overlap(ScreenRectOf(t->tutoBubble), ScreenRectOf(copy)));
          ++pointed;
          TapAt(game, copy);
          if (ui->gachaAnim && ui->gachaAnim->IsOpen()) ui->gachaAnim->AllEnd();
        } else {
          game.Frame();
        }
      }
      EXPECT_EQ(TutorialManager::instance, nullptr) << "the guide ran to its end";
      EXPECT_EQ(pointed, 19);
    }
    Screen::SetSize(540, 1170);
  }
}

namespace {

void BackKey(GameHarness& game) {
  Input::KeyDown(KeyCode::Escape);
  game.Frame();
  Input::KeyUp(KeyCode::Escape);
  Input::EndFrame();
  game.Frame();
}

// Plays the guide to its end with real presses, pressing the back key once
// in every step first (and again for the quit question it may raise): the
// back key never takes away what a step points at, and every copy stands
// over a shown target where a press reaches it. Returns the steps played.
int PlayToTheEndWithBackKeys(GameHarness& game) {
  UIManager* ui = UIManager::instance;
  int played = 0, last = -1;
  for (int guard = 0; guard < 400 && !ui->tutorialEnded; ++guard) {
    TutorialManager* t = Tuto();
    int step = Running();
    SCOPED_TRACE("step " + std::to_string(step));
    if (step != last) {
      last = step;
      ++played;
      BackKey(game);
      if (ui->exitObj->activeSelf()) BackKey(game);
      EXPECT_FALSE(ui->exitObj->activeSelf());
      if (ui->tutorialEnded) break;
    }
    if (t->TutoUIA->activeSelf() || t->TutoUIB->activeSelf()) {
      if (step == 11) {
        EXPECT_TRUE(ui->fishingUI->activeSelf()) << "the fishing screen stays for its goal";
      }
      DataManager::instance->AddItemValue(step == 11 ? 0 : 1, 100);
      game.Frame();
    } else if (t->tutoButton->gameObject()->activeInHierarchy()) {
      TapAt(game, t->tutoButton->gameObject());
    } else if (t->myButton) {
      game.RunFor(0.3);
      GameObject* copy = t->myButton->gameObject();
      EXPECT_TRUE(t->myTarget && t->myTarget->activeInHierarchy()) << "the copy points at a shown button";
      TapAt(game, copy);
      while (ui->gachaAnim && ui->gachaAnim->IsOpen()) BackKey(game);
      if (Running() == step && t->tutoNum < 90) {
        ADD_FAILURE() << "a press on the copy did not go on";
        return played;
      }
    } else {
      game.Frame();
    }
  }
  EXPECT_TRUE(ui->tutorialEnded) << "the guide ran to its end";
  return played;
}

}  // namespace

// The back key in every step, in a new game and resumed from every save
// point while automatic fishing runs: the guide goes on to its end.
TEST(Tutorial, TheBackKeyAndResumesWithABoostRunningNeverStickTheGuide) {
  {
    SCOPED_TRACE("a new game");
    GameHarness game(WithTutorial());
    EXPECT_EQ(PlayToTheEndWithBackKeys(game), 33);
  }
  for (int saved : {9, 16, 17, 24, 31}) {
    SCOPED_TRACE("resumed at " + std::to_string(saved));
    GameHarness game(WithTutorial());
    DataManager::instance->uTutorialData->Count = saved;
    DataManager::instance->SaveTutorialData();
    BuffManager::instance->StartBuff(0, 600);
    BuffManager::instance->StartBuff(1, 180);
    game.Restart();
    game.RunFor(1.1);
    ASSERT_TRUE(BuffManager::instance->buffAuto);
    ASSERT_EQ(Running(), saved);
    PlayToTheEndWithBackKeys(game);
  }
}
