/*
 * Plays each mini-game by its own gesture and checks its thresholds: presses counted, drag events
 * counted, things carried, time held or time waited. A game is opened through the fixture, fed
 * pointer input a frame at a time, and read through its count, its clear flag and the picture on
 * show. The carrying games also need physics frames after each move, since their hand picks up and
 * drops by touching triggers. Counts build up within one game and start again when it is reopened,
 * so the order of steps inside a test matters.
 */
#include <cmath>

#include "duties/DutyFixture.h"
#include "duties/minigames/CursorDrag.h"
#include "duties/minigames/CursorGarbageDrag.h"
#include "duties/minigames/MGCanOpenTouch.h"
#include "duties/minigames/MGCatTouch.h"
#include "duties/minigames/MGComb.h"
#include "duties/minigames/MGDD.h"
#include "duties/minigames/MGDrag.h"
#include "duties/minigames/MGDragAndDrop.h"
#include "duties/minigames/MGGarbageDrag.h"
#include "duties/minigames/MGPush.h"
#include "duties/minigames/MGSwipe.h"
#include "duties/minigames/MGSwipeDirt.h"
#include "duties/minigames/MGTouch.h"
#include "duties/minigames/MGTrash.h"
#include "duties/minigames/MGWait.h"
#include "duties/minigames/MGWaitGol.h"
#include "duties/minigames/TapGame.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/ImageManager.h"

namespace {

// The one cat this fixture creates. Games that show their cat must be opened with this id; the
// others run with the default id of Open, for which no cat exists here.
constexpr int kCat = 1000002;
const Vector2 kMiddle{270.0f, 585.0f};

class GamesTest : public DutyTest {
 protected:
  void SetUp() override {
    DutyTest::SetUp();
    NewCat(kCat);
  }
  // Index of the game's main picture among its stages, -1 if none.
  static int Stage(const MiniGame& game) {
    // Compares sprites by address and gives the first match, so a picture used for two stages
    // counts as the earlier one.
    for (size_t i = 0; i < game.itemAnimArr.size(); ++i)
      if (game.sprMain->sprite == game.itemAnimArr[i]) return int(i);
    return -1;
  }
  // One long drag from the middle, back and forth, without lifting.
  void Rub(int moves) {
    // Each move is one drag event, even if the finger is already there: Rub(1) and a following
    // Rub(160) both begin at +40, and the games count 161. The finger must have been pressed
    // before.
    for (int i = 0; i < moves; ++i) Move(kMiddle + Vector2{i % 2 ? -40.0f : 40.0f, 0.0f});
  }
  // The hand of a carry game, standing lift units over the finger, brought
  // over an object, with a physics step.
  void DragTo(GameObject* o, float lift = 3.0f) {
    // Aims the finger lift units below the object, so that the hand, 3 units above the finger,
    // lands on it. A lift of 0 puts the finger itself there.
    Move(ScreenOf(o->transform.position() - Vector3{0.0f, lift, 0.0f}));
    // The trigger contact is reported by a physics step, so state read straight after the move
    // could still be the old one.
    game->Frames(2);
  }
};

TEST_F(GamesTest, MGTouchStepsItsPictureEveryFourPressesAndWinsAtTheTwentyFirst) {
  MGTouch& touch = Open<MGTouch>("MGTouch");
  EXPECT_EQ(Stage(touch), 0);
  EXPECT_FALSE(touch.cursor->activeSelf());
  struct Case {
    int presses, stage;
  };
  int done = 0;
  // Presses are totals, not steps, and done carries over, so the cases must go upwards. At 20 the
  // picture stays at 4, although 20 / 4 is 5: the last picture is kept for the win.
  for (Case c : {Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{8, 2}, Case{12, 3}, Case{16, 4}, Case{19, 4}, Case{20, 4}}) {
    for (; done < c.presses; ++done) Tap(kMiddle);
    EXPECT_EQ(Stage(touch), c.stage) << "after " << c.presses << " presses";
    EXPECT_FALSE(touch.clear);
  }
  // Pressed without a release, because the cursor shows for just 0.1 s.
  Press(kMiddle);
  EXPECT_TRUE(touch.cursor->activeSelf()) << "the cursor shows at the press";
  EXPECT_NEAR(touch.cursor->transform.position().y, touch.WorldPoint(kMiddle).y + 3.0f, 1e-3f);
  EXPECT_TRUE(touch.clear);
  EXPECT_EQ(Stage(touch), 5);
  game->RunFor(0.15);
  EXPECT_FALSE(touch.cursor->activeSelf()) << "and goes 0.1 s later";
}

TEST_F(GamesTest, MGCanOpenTouchWobblesAtRandomAndOpensAtTheTwentyFirst) {
  MGCanOpenTouch& can = Open<MGCanOpenTouch>("MGCanOpenTouch");
  bool seen[2] = {false, false};
  for (int i = 0; i < 20; ++i) {
    Tap(kMiddle);
    int stage = Stage(can);
    ASSERT_TRUE(stage == 0 || stage == 1) << stage;
    seen[stage] = true;
  }
  // Were both pictures equally likely, 20 presses would miss one of them about twice in a million
  // runs.
  EXPECT_TRUE(seen[0] && seen[1]);
  EXPECT_FALSE(can.clear);
  Tap(kMiddle);
  EXPECT_TRUE(can.clear);
  EXPECT_EQ(Stage(can), 2);
}

TEST_F(GamesTest, MGCatTouchShowsTheDutyCatAndAHeartRisingFromEachPress) {
  MGCatTouch& pet = Open<MGCatTouch>("MGCatTouch", kCat);
  const auto& sit = ImageManager::CatAnims(kCat)->Sit;
  ASSERT_FALSE(sit.empty());
  EXPECT_EQ(pet.itemAnimArr, sit);
  EXPECT_EQ(pet.sprMain->sprite, sit[0]);
  game->RunFor(0.55);
  // The remainder covers a cat with a single sit picture, which comes round to itself.
  EXPECT_EQ(pet.sprMain->sprite, sit[1 % sit.size()]) << "one sit picture every 0.5 s";
  Press(kMiddle);
  float y = pet.WorldPoint(kMiddle).y;
  // The heart starts 3 units above the finger and may already have risen a little in the frame of
  // the press; it ends 2 units higher and fully faded.
  EXPECT_GE(pet.cursor->transform.position().y, y + 3.0f);
  EXPECT_LT(pet.cursor->transform.position().y, y + 4.0f);
  game->RunFor(0.35);
  EXPECT_NEAR(pet.cursor->transform.position().y, y + 5.0f, 1e-3f);
  EXPECT_NEAR(pet.cursor->GetComponent<SpriteRenderer>()->color.a, 0.0f, 1e-3f);
  // Starts at 1 because the press above was already the first.
  for (int i = 1; i < TapGame::kWinPresses; ++i) Tap(kMiddle);
  EXPECT_TRUE(pet.clear);
  EXPECT_EQ(pet.count, TapGame::kWinPresses);
}

TEST_F(GamesTest, MGSwipeIsWonByOneLongDragOfTwoHundredAndOneEvents) {
  MGSwipe& swipe = Open<MGSwipe>("MGSwipe");
  EXPECT_TRUE(swipe.cursor->activeSelf());
  Press(kMiddle);
  // The press counts as an event too, so 1 + 38 makes 39, one short of the first change of picture
  // at 40.
  Rub(38);
  EXPECT_EQ(swipe.count, 39);
  EXPECT_EQ(Stage(swipe), 0);
  Rub(1);
  EXPECT_EQ(Stage(swipe), 1);
  // Brings the total from 40 to 200. The fifth step of 40 changes nothing yet; the final picture
  // waits for event 201.
  Rub(199 - 39);
  EXPECT_EQ(swipe.count, 200);
  EXPECT_EQ(Stage(swipe), 4);
  EXPECT_FALSE(swipe.clear);
  Rub(1);
  EXPECT_TRUE(swipe.clear);
  EXPECT_EQ(Stage(swipe), 5);
  Rub(10);
  EXPECT_EQ(swipe.count, 201) << "nothing counts after the win";
  game->RunFor(1.1);
  EXPECT_FALSE(swipe.cursor->activeSelf());
  EXPECT_TRUE(swipe.sprMain->gameObject()->activeSelf()) << "the clean window stays";
}

TEST_F(GamesTest, MGCombFillsItsCombAsTheCatIsBrushed) {
  MGComb& comb = Open<MGComb>("MGComb", kCat);
  EXPECT_EQ(comb.itemAnimArr, ImageManager::CatAnims(kCat)->Sit);
  struct Case {
    int events, picture;
  };
  Press(kMiddle);
  // The press is event 1, so each case rubs only what is missing to its total: 48 moves for 49,
  // then 1 for 50.
  int done = 1;
  for (Case c : {Case{49, 0}, Case{50, 1}, Case{99, 1}, Case{100, 2}, Case{150, 2}, Case{200, 2}}) {
    Rub(c.events - done);
    done = c.events;
    EXPECT_EQ(comb.sprCursor->sprite, comb.cursorArr[size_t(c.picture)]) << "after " << c.events << " events";
  }
  Rub(1);
  EXPECT_TRUE(comb.clear);
  // The fourth comb picture comes with the win at event 201; from 100 to 200 the third one stays.
  EXPECT_EQ(comb.sprCursor->sprite, comb.cursorArr[3]);
  game->RunFor(1.1);
  EXPECT_FALSE(comb.cursor->activeSelf());
  EXPECT_FALSE(comb.sprMain->gameObject()->activeSelf());
}

TEST_F(GamesTest, MGSwipeDirtWashesASpotAwayEveryFortyEventsWithTheSpongeUnderTheFinger) {
  MGSwipeDirt& dirt = Open<MGSwipeDirt>("MGSwipeDirt");
  // Counts the spots still to be washed, whatever order they go in.
  auto shown = [&] {
    int n = 0;
    for (GameObject* d : dirt.Dirts) n += d->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 5);
  Press(kMiddle);
  EXPECT_NEAR(dirt.cursor->transform.position().y, dirt.WorldPoint(kMiddle).y - 3.0f, 1e-3f);
  Rub(38);
  EXPECT_EQ(shown(), 5);
  Rub(1);
  EXPECT_EQ(shown(), 4);
  EXPECT_FALSE(dirt.Dirts[0]->activeSelf());
  // At event 200 four spots have gone, at 40, 80, 120 and 160; the fifth waits for the winning
  // event 201.
  Rub(199 - 39);
  EXPECT_EQ(shown(), 1);
  Rub(1);
  EXPECT_EQ(shown(), 0);
  // Unlike in MGSwipe and MGComb, where the test waits out the completion second, the sponge is
  // gone right at the win.
  EXPECT_FALSE(dirt.cursor->activeSelf());
  EXPECT_TRUE(dirt.clear);
}

// A game of carrying from a box to a bin, already open. Take and Drop are separate strokes: the
// hand stays full after the finger lifts and empties only in the bin.
class CarryTest : public GamesTest {
 protected:
  void SetUp() override {
    GamesTest::SetUp();
    carry = &Open<MGDragAndDrop>("MGDragAndDrop");
    box = Panel("MGDragAndDrop")->Find("Board/MGDD");
    bin = Panel("MGDragAndDrop")->Find("Board/MGTrash");
    ASSERT_TRUE(box && bin);
  }
  void Take() {
    Tap(ScreenOf(box));
    game->Frames(2);
  }
  void Drop() {
    // Begins off the middle of the box, then brings the hand, 3 units above the finger, into the
    // bin before letting go.
    Press(ScreenOf(box) + Vector2{0.0f, -60.0f});
    DragTo(bin);
    Release(ScreenOf(bin));
  }
  MGDragAndDrop* carry = nullptr;
  GameObject* box = nullptr;
  GameObject* bin = nullptr;
};

TEST_F(CarryTest, ATakeWhileCarryingIsRefusedAndAnEmptyHandInTheBinDoesNothing) {
  Press(kMiddle);
  DragTo(bin);
  Release(ScreenOf(bin));
  // An empty hand has its collider switched off, so passing through the bin sets nothing off;
  // taking something switches it on.
  EXPECT_FALSE(carry->col->enabled());
  EXPECT_EQ(carry->count, 0);
  Take();
  EXPECT_TRUE(carry->state);
  EXPECT_TRUE(carry->col->enabled());
  // Picture 0 is the full hand and picture 1 the empty one.
  EXPECT_EQ(carry->sprCursor->sprite, carry->spcursorArr[0]);
  EXPECT_EQ(Stage(*carry), 1);
  Take();
  EXPECT_EQ(carry->count, 1) << "carrying: no second take";
  Drop();
  EXPECT_FALSE(carry->state);
  EXPECT_EQ(carry->sprCursor->sprite, carry->spcursorArr[1]);
  EXPECT_FALSE(carry->clear);
}

TEST_F(CarryTest, TheThirdDropWinsAndAFourthTakeIsRefused) {
  for (int i = 1; i <= 3; ++i) {
    Take();
    EXPECT_EQ(carry->count, i);
    EXPECT_EQ(Stage(*carry), i);
    // The third take alone does not win, unlike in MGDrag; the win comes when that load reaches
    // the bin.
    EXPECT_FALSE(carry->clear);
    Drop();
  }
  EXPECT_TRUE(carry->clear);
  // The box must refuse once the game is won, or the count would run past its three pictures.
  Take();
  EXPECT_EQ(carry->count, 3);
  EXPECT_FALSE(carry->state);
  game->RunFor(1.1);
  EXPECT_FALSE(carry->cursor->activeSelf());
  EXPECT_FALSE(carry->sprMain->gameObject()->activeSelf());
}

// Another trigger of the shared physics world (a garden cat's, a dropped
// piece's) in the bin leaves the scoop full: only the hand empties there.
TEST_F(CarryTest, OnlyTheHandEmptiesItselfInTheBin) {
  Take();
  ASSERT_TRUE(carry->state);
  GameObject* stray = GameObject::Create("Stray");
  stray->transform.SetPosition(bin->transform.position());
  stray->AddComponent<CircleCollider2D>()->isTrigger = true;
  game->Frames(3);
  EXPECT_TRUE(carry->state);
  EXPECT_EQ(carry->count, 1);
  // Removed before the drop, so that the hand is the one thing left that can empty the load.
  GameObject::Destroy(stray);
  Drop();
  EXPECT_FALSE(carry->state);
}

// The hand is drawn 3 units above the finger, but a finger brought onto the
// things themselves carries them: each carrying game is won so.
TEST_F(GamesTest, TheCarryingGamesAreWonWithTheFingerOnTheThings) {
  {
    SCOPED_TRACE("MGDrag");
    MGDrag& drag = Open<MGDrag>("MGDrag");
    GameObject* bucket = Panel("MGDrag")->Find("Board/Bucket");
    GameObject* plate = Panel("MGDrag")->Find("Board/Plate");
    auto* hand = drag.cursor->GetComponent<CursorDrag>();
    // The finger stays down for all three rounds, because this hand picks up and drops while it is
    // dragged.
    Press(kMiddle);
    int served = 0;
    for (int i = 0; i < 3; ++i) {
      DragTo(bucket, 0.0f);
      EXPECT_TRUE(hand->state);
      DragTo(plate, 0.0f);
      // Counts only plate visits that really emptied the hand, so a missed drop shows up as fewer
      // than three.
      if (!hand->state) ++served;
    }
    Release(ScreenOf(plate));
    EXPECT_EQ(served, 3);
    EXPECT_TRUE(drag.clear);
    // The next game needs this one closed, as one game is open at a time.
    Duties().LeaveGame();
  }
  {
    SCOPED_TRACE("MGGarbageDrag");
    MGGarbageDrag& tidy = Open<MGGarbageDrag>("MGGarbageDrag");
    GameObject* bin = Panel("MGGarbageDrag")->Find("Board/Bin");
    auto* hand = tidy.cursor->GetComponent<CursorGarbageDrag>();
    Press(kMiddle);
    for (GameObject* piece : tidy.garbageArr) {
      DragTo(piece, 0.0f);
      EXPECT_FALSE(piece->activeSelf());
      DragTo(bin, 0.0f);
      EXPECT_FALSE(hand->state);
    }
    Release(ScreenOf(bin));
    EXPECT_TRUE(tidy.clear);
    Duties().LeaveGame();
  }
  {
    SCOPED_TRACE("MGDragAndDrop");
    MGDragAndDrop& carry = Open<MGDragAndDrop>("MGDragAndDrop");
    GameObject* box = Panel("MGDragAndDrop")->Find("Board/MGDD");
    GameObject* bin = Panel("MGDragAndDrop")->Find("Board/MGTrash");
    for (int i = 0; i < 3; ++i) {
      // Press and not Tap: here one stroke goes from box to bin without lifting, the other way to
      // play besides the separate strokes of CarryTest.
      Press(ScreenOf(box));
      game->Frames(2);
      EXPECT_TRUE(carry.state);
      DragTo(bin, 0.0f);
      Release(ScreenOf(bin));
      EXPECT_FALSE(carry.state);
    }
    EXPECT_TRUE(carry.clear);
  }
}

TEST_F(GamesTest, TheWaitingGamesWinOnTheirOwn) {
  MGWait& wait = Open<MGWait>("MGWait", kCat);
  EXPECT_EQ(wait.itemAnimArr, ImageManager::CatAnims(kCat)->Sit);
  // The win is due at 2 s and the completion at 3 s; the checks stand 0.05 s on either side of
  // each, at 1.95, 2.05, 2.95 and 3.05 s.
  game->RunFor(1.95);
  EXPECT_FALSE(wait.clear);
  game->RunFor(0.1);
  EXPECT_TRUE(wait.clear);
  game->RunFor(0.9);
  EXPECT_FALSE(wait.completeCopy->activeSelf());
  game->RunFor(0.1);
  EXPECT_TRUE(wait.completeCopy->activeSelf()) << "3 s after the start";
  Duties().LeaveGame();

  MGWaitGol& gol = Open<MGWaitGol>("MGWaitGol", kCat);
  // The loop below indexes eight objects, so a shorter list must stop the test here.
  ASSERT_GE(gol.objgol.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(gol.objgol[size_t(i)]->activeSelf()) << i;
    game->RunFor(0.5);
    EXPECT_TRUE(gol.objgol[size_t(i)]->activeSelf()) << i;
    // One object appears every half second, and the win comes with the eighth, at 4 s.
    EXPECT_EQ(gol.clear, i == 7);
  }
  game->RunFor(0.95);
  EXPECT_FALSE(gol.completeCopy->activeSelf());
  game->RunFor(0.1);
  EXPECT_TRUE(gol.completeCopy->activeSelf()) << "5 s after the start";
}

// MGDrag opened with the finger already down on the middle, so the tests only need to move it. A
// test that ends the game must release it first.
class DragTest : public GamesTest {
 protected:
  void SetUp() override {
    GamesTest::SetUp();
    drag = &Open<MGDrag>("MGDrag");
    bucket = Panel("MGDrag")->Find("Board/Bucket");
    plate = Panel("MGDrag")->Find("Board/Plate");
    hand = drag->cursor->GetComponent<CursorDrag>();
    Press(kMiddle);
  }
  MGDrag* drag = nullptr;
  GameObject* bucket = nullptr;
  GameObject* plate = nullptr;
  CursorDrag* hand = nullptr;
};

TEST_F(DragTest, MGDragIsWonAtTheThirdPickUpBeforeTheThirdDrop) {
  for (int i = 1; i <= 3; ++i) {
    DragTo(bucket);
    EXPECT_TRUE(hand->state);
    EXPECT_EQ(drag->count, i);
    EXPECT_EQ(Stage(*drag), i);
    // The win is booked at the third pick-up, while the hand is still full.
    EXPECT_EQ(drag->clear, i == 3);
    DragTo(bucket);  // staying on the bucket takes nothing more
    EXPECT_EQ(drag->count, i);
    // The third load is kept in hand, to look at the won game before its last drop.
    if (i < 3) DragTo(plate);
    EXPECT_EQ(hand->state, i == 3);
  }
  // The collider must outlast the win, or the load still in hand could never be put on the plate.
  EXPECT_TRUE(drag->cursor->GetComponent<Collider2D>()->enabled());
  DragTo(plate);
  EXPECT_FALSE(hand->state);
  EXPECT_FALSE(drag->cursor->GetComponent<Collider2D>()->enabled()) << "after the win the hand is done";
}

TEST_F(DragTest, AHandLeftCarryingStartsTheNextGameEmpty) {
  DragTo(bucket);
  ASSERT_TRUE(hand->state);
  Release(kMiddle);
  Duties().LeaveGame();
  // Opens the same panel again, so drag and hand still point to the objects in play and show
  // whether the old load was cleared.
  Open<MGDrag>("MGDrag");
  EXPECT_FALSE(hand->state);
  EXPECT_EQ(drag->cursor->GetComponent<SpriteRenderer>()->sprite, drag->spcursorArr[1]);
  EXPECT_EQ(drag->count, 0);
  EXPECT_EQ(Stage(*drag), 0);
}

TEST_F(GamesTest, MGGarbageDragIsWonByTheFourthPiece) {
  MGGarbageDrag& tidy = Open<MGGarbageDrag>("MGGarbageDrag");
  GameObject* bin = Panel("MGGarbageDrag")->Find("Board/Bin");
  auto* hand = tidy.cursor->GetComponent<CursorGarbageDrag>();
  Press(kMiddle);
  for (int i = 0; i < 4; ++i) {
    GameObject* piece = tidy.garbageArr[size_t(i)];
    DragTo(piece);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(hand->state);
    EXPECT_EQ(tidy.sprMain->sprite, tidy.spcursorArr[0]);
    // Picking up the fourth piece wins, before it is in the bin; the drop after it must still
    // work.
    EXPECT_EQ(tidy.clear, i == 3);
    DragTo(bin);
    EXPECT_FALSE(hand->state);
    // The main picture follows the hand here: 0 while it carries a piece, 1 when it is empty.
    EXPECT_EQ(tidy.sprMain->sprite, tidy.spcursorArr[1]);
  }
  EXPECT_EQ(tidy.count, 4);
  // Left carrying, the game starts again with an empty hand and every piece back.
  DragTo(tidy.garbageArr[0]);
  Release(kMiddle);
  Duties().LeaveGame();
  Open<MGGarbageDrag>("MGGarbageDrag");
  EXPECT_FALSE(hand->state);
  for (GameObject* piece : tidy.garbageArr) EXPECT_TRUE(piece->activeSelf());
}

TEST_F(GamesTest, MGPushAddsShortPressesUpAndWinsAtTheEleventhPiece) {
  MGPush& push = Open<MGPush>("MGPush");
  // Taps of 0.15 s: the time held adds up across releases.
  for (int i = 0; i < 2; ++i) {
    Press(kMiddle);
    // Press has already run one frame, so a frame is taken off to hold for 0.15 s in all.
    game->RunFor(0.15 - GameHarness::kFrame);
    Release(kMiddle);
    // Time with the finger up must not count: two holds make 0.3 s and one piece, though more than
    // a second passes.
    game->RunFor(0.5);
  }
  EXPECT_EQ(push.count, 1);
  EXPECT_EQ(push.foods.size(), 1u);
  Press(kMiddle);
  // Longer than the remaining ten pieces need, so the pour must stop by itself at kPieces with the
  // finger still down.
  game->RunFor(3.0);
  EXPECT_EQ(push.count, MGPush::kPieces);
  EXPECT_TRUE(push.comp);
  EXPECT_FALSE(push.push);
  EXPECT_EQ(push.foods.size(), size_t(MGPush::kPieces));
  // Checked for each piece, since every one is an object of its own that has to fall.
  for (GameObject* piece : push.foods) EXPECT_LT(piece->transform.localPosition.y, -2.5f) << "fell into the bowl";
}

TEST_F(GamesTest, MGPushStopsPouringWhenTheReleaseNeverComes) {
  MGPush& push = Open<MGPush>("MGPush");
  Press(kMiddle);
  game->RunFor(0.5);
  int poured = push.count;
  // Shows that the pour was running when the pointer went, without which the unchanged count below
  // would prove nothing.
  EXPECT_GE(poured, 2);
  // The finger left the window: the pointer is gone without a release on the game.
  Input::Reset();
  // Held this long, the game would pour several more pieces, so an equal count means that it
  // noticed the lost pointer.
  game->RunFor(2.0);
  EXPECT_EQ(push.count, poured);
  EXPECT_FALSE(push.push);
  EXPECT_FALSE(push.clear);
}

}  // namespace
