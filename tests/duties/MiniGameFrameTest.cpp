/*
 * Plays mini-games through to their end and checks what surrounds the play: the locked view, the
 * hidden HUD, the completion panel, the payment and the return to the garden. A win is booked at
 * once, the completion follows a second later, and a claim or an exit then pays and closes the
 * game. Panel games such as MGTouch set their own zoom and show completeCopy, while plain ones
 * such as MGPush leave the view alone and show complete. Rewards are rolled at random, so tests
 * either read the rolled type and value or overwrite them before claiming.
 */
#include <functional>
#include <map>

#include "duties/DutyFixture.h"
#include "duties/minigames/MGPush.h"
#include "duties/minigames/MGTouch.h"
#include "duties/minigames/TapGame.h"
#include "economy/DataManager.h"
#include "economy/TimeManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Text.h"

namespace {

// Item types as a reward carries them and as Item() takes them, so a reward's type tells which
// balance to compare.
constexpr int kHeart = 2;
constexpr int kDia = 3;

TEST(MiniGameReward, TheRollCoversEveryValueWithItsChance) {
  struct Case {
    int r, itemType, itemValue;
  };
  // Most pairs sit on both sides of a band's edge: 14 still gives 3 and 15 gives 5, 31 is the last
  // kDia roll and 32 the first kHeart one.
  for (Case c : {Case{0, kDia, 3}, Case{14, kDia, 3}, Case{15, kDia, 5}, Case{29, kDia, 10}, Case{30, kDia, 20},
                 Case{31, kDia, 20}, Case{32, kHeart, 100}, Case{64, kHeart, 100}, Case{65, kHeart, 200},
                 Case{85, kHeart, 500}, Case{94, kHeart, 500}, Case{95, kHeart, 1000}, Case{100, kHeart, 1000}}) {
    MiniGameComplete::Reward reward = MiniGameComplete::RewardFor(c.r);
    EXPECT_EQ(reward.itemType, c.itemType) << "r = " << c.r;
    EXPECT_EQ(reward.itemValue, c.itemValue) << "r = " << c.r;
  }
  // Counting all 101 rolls also fixes the edges the table leaves out: 5 must fill 15 to 24 and 10
  // must fill 25 to 29 for the counts to come out as 10 and 5.
  std::map<std::pair<int, int>, int> chances;
  for (int r = 0; r <= 100; ++r) {
    MiniGameComplete::Reward reward = MiniGameComplete::RewardFor(r);
    ++chances[{reward.itemType, reward.itemValue}];
  }
  std::map<std::pair<int, int>, int> expected{{{kDia, 3}, 15},     {{kDia, 5}, 10},     {{kDia, 10}, 5},
                                              {{kDia, 20}, 2},     {{kHeart, 100}, 33}, {{kHeart, 200}, 20},
                                              {{kHeart, 500}, 10}, {{kHeart, 1000}, 6}};
  EXPECT_EQ(chances, expected);
}

// A tap game played to its win, then its completion panel.
class FrameTest : public DutyTest {
 protected:
  void SetUp() override {
    DutyTest::SetUp();
    // A zoom and place unlike the 19 that a panel game sets, so a view that was not restored is
    // noticed.
    Camera::main->orthographicSize = 12.0f;
    Camera::main->transform().SetPosition({2.0f, -3.0f, -10.0f});
    ControlManager_Unified::instance->CorrectCameraPosition();
    // Read after the correction, which may move the camera from the position set above.
    before = Camera::main->transform().position();
  }
  // Returns right after the winning press, while the completion panel is still a second away;
  // callers that need the panel run the clock for 1.1 s first.
  MGTouch& Win() {
    MGTouch& touch = Open<MGTouch>("MGTouch");
    for (int i = 0; i < TapGame::kWinPresses; ++i) Tap({270.0f, 600.0f});
    return touch;
  }
  // The state after a game has closed by whichever way: zoom, position, controls and HUD as SetUp
  // left them, and no game open.
  void ExpectViewBack() {
    EXPECT_FLOAT_EQ(Camera::main->orthographicSize, 12.0f);
    EXPECT_EQ(Camera::main->transform().position(), before);
    EXPECT_TRUE(ControlManager_Unified::instance->controllable);
    EXPECT_TRUE(UIManager::instance->gameCanvas->activeSelf()) << "the HUD is back";
    EXPECT_EQ(Duties().OpenGame(), nullptr);
  }
  Vector3 before;
};

TEST_F(FrameTest, APanelGameLocksTheViewAndHidesTheHudUntilTheClaim) {
  MGTouch& touch = Open<MGTouch>("MGTouch");
  EXPECT_FLOAT_EQ(Camera::main->orthographicSize, 19.0f);
  EXPECT_FALSE(ControlManager_Unified::instance->controllable);
  EXPECT_FALSE(UIManager::instance->gameCanvas->activeSelf());
  Input::Wheel(3);
  Step();
  EXPECT_FLOAT_EQ(Camera::main->orthographicSize, 19.0f) << "the wheel does not zoom";
  for (int i = 0; i < TapGame::kWinPresses; ++i) Tap({270.0f, 600.0f});
  game->RunFor(1.1);
  MiniGameComplete* done = Completion(touch);
  ASSERT_TRUE(done && done->gameObject()->activeInHierarchy());
  // Balances are taken after the win and before the claim, so the difference is the claim alone.
  double hearts = Item(kHeart), dias = Item(kDia);
  Click(done->btnOK);
  // The roll decides which item is paid, so the balance to compare is chosen by the reward's type.
  double paid = done->itemType == kHeart ? Item(kHeart) - hearts : Item(kDia) - dias;
  EXPECT_EQ(paid, done->itemValue);
  ExpectViewBack();
}

TEST_F(FrameTest, TheWinIsBookedOnceAndPressesInTheLastSecondChangeNothing) {
  // The daily count at index 1 goes up with a won game, at the winning press and not at the claim.
  int quests = DailyCount(1);
  MGTouch& touch = Win();
  EXPECT_TRUE(touch.clear);
  EXPECT_EQ(DailyCount(1), quests + 1);
  game->RunFor(0.5);
  for (int i = 0; i < 5; ++i) Tap({270.0f, 600.0f});
  EXPECT_EQ(touch.count, TapGame::kWinPresses);
  EXPECT_EQ(DailyCount(1), quests + 1);
  // With the frames used by the taps, a little over 1 s has now passed since the win but only
  // about half a second since the last tap. Had a tap restarted the wait, the panel would still be
  // hidden.
  game->RunFor(0.5);
  EXPECT_TRUE(touch.completeCopy->activeSelf()) << "Complete still comes 1 s after the win";
  EXPECT_FALSE(touch.sprMain->gameObject()->activeSelf());
}

TEST_F(FrameTest, PlayedAgainAGameKeepsItsCompletionPanelAndStartsFromZero) {
  MGTouch& touch = Win();
  game->RunFor(1.1);
  // Kept to compare by address: the second game must reuse this panel object, not make another.
  GameObject* first = touch.completeCopy;
  Click(Completion(touch)->btnOK);
  // The reference touch stays good, because Open activates the same panel again and its component
  // lives on.
  Open<MGTouch>("MGTouch");
  EXPECT_EQ(touch.completeCopy, first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(touch.count, 0);
  EXPECT_FALSE(touch.clear);
  EXPECT_TRUE(touch.sprMain->gameObject()->activeSelf());
  EXPECT_EQ(touch.sprMain->sprite, touch.itemAnimArr[0]);
}

TEST_F(FrameTest, ADoubledClaimOfAThousandHeartsAddsTwoThousandOnce) {
  MGTouch& touch = Win();
  game->RunFor(1.1);
  MiniGameComplete* done = Completion(touch);
  // Replaces the random roll, so the doubled sum is known: 1000 becomes 2000.
  done->itemType = kHeart;
  done->itemValue = 1000;
  double hearts = Item(kHeart);
  int requests = DailyCount(5);
  done->BtnAD();
  // The first claim has already paid and closed the game, so neither a second doubled claim nor a
  // plain one may add anything.
  done->BtnAD();
  done->BtnOK();
  EXPECT_EQ(Item(kHeart), hearts + 2000);
  // The daily count at index 5 goes up once per claim, however often the buttons are pressed.
  EXPECT_EQ(DailyCount(5), requests + 1);
  ExpectViewBack();
}

// The doubled claim comes five times a day, its button counting down what
// is left; then only the plain claim pays, until the next day.
TEST_F(FrameTest, TheDoubledClaimComesFiveTimesADay) {
  // Six games: rounds 0 to 4 use up the doubled claims and round 5 meets an empty allowance.
  for (int played = 0; played < 6; ++played) {
    SCOPED_TRACE(played);
    MGTouch& touch = Win();
    game->RunFor(1.1);
    MiniGameComplete* done = Completion(touch);
    ASSERT_TRUE(done && done->gameObject()->activeInHierarchy());
    done->itemType = kHeart;
    done->itemValue = 100;
    double hearts = Item(kHeart);
    if (played < DataManager::kDoublesPerDay) {
      // Reads 5/5 in the first round and 1/5 in the fifth, taken before the claim uses one up.
      EXPECT_EQ(done->txtADLeft->text, std::to_string(5 - played) + "/5");
      EXPECT_TRUE(done->btnAD->interactable);
      Click(done->btnAD);
      EXPECT_EQ(Item(kHeart), hearts + 200);
    } else {
      EXPECT_FALSE(done->btnAD->interactable);
      EXPECT_NE(done->txtADLeft->text.find(':'), std::string::npos) << "when it comes back: " << done->txtADLeft->text;
      // The button is not interactable now, so the handler is called directly to show that it
      // refuses by itself and leaves the panel open for the plain claim.
      done->BtnAD();
      EXPECT_EQ(Item(kHeart), hearts) << "none left today";
      EXPECT_TRUE(done->gameObject()->activeInHierarchy());
      Click(done->btnOK);
      EXPECT_EQ(Item(kHeart), hearts + 100);
    }
    ExpectViewBack();
  }
  game->Restart();
  EXPECT_EQ(DataManager::instance->DoublesLeft(), 0) << "kept across a restart";
  // Moves the clock to one second past the start of the next day, whatever time the test runs at.
  game->AdvanceClock(DataManager::NextDayTimeStamp() - TimeManager::NowTimeTimeStamp() + 1);
  EXPECT_EQ(DataManager::instance->DoublesLeft(), DataManager::kDoublesPerDay) << "back the next day";
}

TEST_F(FrameTest, ADoubleTapOnTheClaimPaysOnce) {
  MGTouch& touch = Win();
  game->RunFor(1.1);
  MiniGameComplete* done = Completion(touch);
  done->itemType = kHeart;
  done->itemValue = 500;
  double hearts = Item(kHeart);
  // Worked out once, before the claim, because the button's panel is closed by the time of the
  // later tap.
  Vector2 at = ScreenOf(done->btnOK->transform().position());
  // Two presses in one frame, and one more a frame later.
  Input::PointerDown(0, at);
  Input::PointerUp(0, at);
  Input::PointerDown(0, at);
  Input::PointerUp(0, at);
  Step();
  Tap(at);
  // Past the router as well: the claim itself must know that it has been paid.
  done->BtnOK();
  EXPECT_EQ(Item(kHeart), hearts + 500);
  ExpectViewBack();
}

// Leaving before the win never pays; leaving a won game by the back key or
// the exit button pays the plain reward once, as the claim does. Either way
// the view and the HUD come back.
TEST_F(FrameTest, LeavingAGamePaysThePlainRewardOnceOnlyAfterTheWin) {
  // Down and up get a frame each, so that one call is one complete press of the key.
  auto back = [this] {
    Input::KeyDown(KeyCode::Escape);
    Step();
    Input::KeyUp(KeyCode::Escape);
    Step();
  };
  auto exit = [this](MiniGame& g) {
    ASSERT_TRUE(g.btnEXIT->activeInHierarchy());
    Click(g.btnEXIT->GetComponentInChildren<Button>());
  };
  // Five presses leave the game unfinished; kWinPresses wins it with the last one.
  auto touchGame = [this](int presses) -> MiniGame& {
    MGTouch& touch = Open<MGTouch>("MGTouch");
    for (int i = 0; i < presses; ++i) Tap({270.0f, 600.0f});
    return touch;
  };
  auto pushGame = [this](bool win) -> MiniGame& {
    MGPush& push = Open<MGPush>("MGPush");
    if (win) {
      // One piece short of the win, so holding for 0.3 s pours the last piece and no long pour is
      // needed.
      push.count = MGPush::kPieces - 1;
      Press({270.0f, 600.0f});
      game->RunFor(0.3);
      Release({270.0f, 600.0f});
    }
    return push;
  };
  // The wait is the time in seconds between play and leaving: 0.5 falls before the completion
  // panel, 1.5 after it, and 2.5 is past the 2 s at which a plain game shows its exit button.
  const struct Case {
    const char* when;
    std::function<MiniGame&()> play;
    double wait;
    bool byExit, paid;
  } cases[] = {
      {"a panel game mid-game, the back key", [&]() -> MiniGame& { return touchGame(5); }, 0.0, false, false},
      {"a panel game in the second before its completion, the back key",
       [&]() -> MiniGame& { return touchGame(TapGame::kWinPresses); }, 0.5, false, true},
      {"a panel game on its completion, the back key", [&]() -> MiniGame& { return touchGame(TapGame::kWinPresses); },
       1.5, false, true},
      {"a plain game mid-game, the back key", [&]() -> MiniGame& { return pushGame(false); }, 0.5, false, false},
      {"a plain game on its completion, the back key", [&]() -> MiniGame& { return pushGame(true); }, 2.5, false, true},
      {"a plain game on its completion, its X", [&]() -> MiniGame& { return pushGame(true); }, 2.5, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    MiniGame& g = c.play();
    game->RunFor(c.wait);
    double hearts = Item(kHeart), dias = Item(kDia);
    if (c.byExit)
      exit(g);
    else
      back();
    // Read after the game was left: the panel is only inactive, so its reward can still be
    // compared.
    MiniGameComplete* done = Completion(g);
    ASSERT_NE(done, nullptr);
    // Both balances are added up, so a payment in the wrong item is caught too when nothing is
    // due.
    double paid = Item(kHeart) - hearts + Item(kDia) - dias;
    EXPECT_EQ(paid, c.paid ? done->itemValue : 0);
    if (c.paid) {
      // The sum alone would accept the right number in the wrong item; this ties it to the
      // reward's type.
      EXPECT_EQ(done->itemType == kHeart ? Item(kHeart) - hearts : Item(kDia) - dias, done->itemValue);
    }
    // Long enough for a completion or exit button still pending when the game was left to come up,
    // which must not bring the game back.
    game->RunFor(2);
    back();
    // The extra back presses now meet the garden with no game open; they may not pay again nor
    // leave the exit prompt showing.
    back();
    EXPECT_EQ(Item(kHeart) - hearts + Item(kDia) - dias, paid) << "paid once";
    EXPECT_FALSE(g.gameObject()->activeSelf());
    EXPECT_FALSE(UIManager::instance->exitObj->activeSelf());
    ExpectViewBack();
  }
}

TEST_F(FrameTest, ASecondFingerNeitherZoomsAPanelGameNorMovesAPlainOneOnScreen) {
  // Spreads two fingers from 100 to 260 pixels apart over ten frames, which zooms wherever the
  // view is free.
  auto pinch = [this] {
    Input::PointerDown(0, {220.0f, 585.0f});
    Input::PointerDown(1, {320.0f, 585.0f});
    Step();
    for (int i = 1; i <= 10; ++i) {
      Input::PointerMove(0, {220.0f - 8.0f * float(i), 585.0f});
      Input::PointerMove(1, {320.0f + 8.0f * float(i), 585.0f});
      Step();
    }
    Input::PointerUp(0, {140.0f, 585.0f});
    Input::PointerUp(1, {400.0f, 585.0f});
    Step();
  };
  Open<MGTouch>("MGTouch");
  pinch();
  EXPECT_FLOAT_EQ(Camera::main->orthographicSize, 19.0f);
  Duties().LeaveGame();
  ExpectViewBack();

  MGPush& push = Open<MGPush>("MGPush");
  // An object on the game's board, used to see whether the board keeps its place on screen while
  // the zoom changes.
  GameObject* card = Panel("MGPush")->Find("Board/Card");
  Vector2 cardBefore = ScreenOf(card);
  float size = Camera::main->orthographicSize;
  pinch();
  EXPECT_NE(Camera::main->orthographicSize, size) << "a plain game leaves the zoom to the player";
  // Less than a pixel of drift is allowed for rounding.
  EXPECT_LT((ScreenOf(card) - cardBefore).magnitude(), 1.0f) << "and stays where it is on screen";
  EXPECT_FALSE(push.clear);
}

// A plain game leaves the view alone: its claim must not move the camera
// to a view that nothing saved.
TEST_F(FrameTest, APlainGameShowsItsCompletionAfterOneSecondAndItsExitAfterTwo) {
  MGPush& push = Open<MGPush>("MGPush");
  EXPECT_FLOAT_EQ(Camera::main->orthographicSize, 12.0f);
  EXPECT_FALSE(UIManager::instance->gameCanvas->activeSelf());
  push.count = MGPush::kPieces - 1;
  Press({270.0f, 600.0f});
  // The last piece falls somewhere within this hold, so the checks below come between 1.0 and 1.3
  // s and then between 2.0 and 2.3 s after the win.
  game->RunFor(0.3);
  ASSERT_TRUE(push.comp);
  game->RunFor(1.0);
  EXPECT_TRUE(push.complete->activeSelf());
  EXPECT_FALSE(push.btnEXIT->activeSelf());
  game->RunFor(1.0);
  EXPECT_TRUE(push.btnEXIT->activeSelf());
  double hearts = Item(kHeart), dias = Item(kDia);
  MiniGameComplete* done = Completion(push);
  // The completion can be claimed by its own button as well as left by the exit button, and it
  // must bring back the HUD without touching the zoom.
  Click(done->btnOK);
  double paid = done->itemType == kHeart ? Item(kHeart) - hearts : Item(kDia) - dias;
  EXPECT_EQ(paid, done->itemValue);
  ExpectViewBack();
}

}  // namespace
