/*
 * Runs the garden clock in whole and part ticks and checks when the duty manager hands out
 * requests, to which cats, and how many stay open. A tick flags a cat through dutyOn and puts up
 * its bubble; a press on bubble or cat takes the request back and opens a game, which lowers the
 * manager's count. The tests read count, the cats' flags and the pooled bubbles side by side,
 * because the three must agree. Screen presses need cats and camera placed first, so the press
 * tests have a fixture of their own.
 */
#include "duties/DutyFixture.h"
#include "field/grid/PathFinding.h"

namespace {

constexpr double kTick = DutyManager::kDutySeconds;

TEST_F(DutyTest, WithoutCatsNoRequestIsEverGiven) {
  game->RunFor(kTick * 4 + 1);
  EXPECT_EQ(Duties().count, 0);
}

// Requests come one a tick up to the limit: never more than five, never more
// than there are cats.
TEST_F(DutyTest, RequestsStopAtFiveAndAtTheNumberOfCats) {
  struct Case {
    int cats, open;
  };
  // With ten cats the ticks at 25, 50, 75, 100 and 125 s fill the five places, and the later ticks
  // up to 225 s must add nothing.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{10, 5}}) {
    SCOPED_TRACE(c.cats);
    // Each case needs a garden of its own, since cats and open requests would carry over to the
    // next one; gtest sets the fixture up just once per test.
    TearDown();
    SetUp();
    NewCats(c.cats);
    game->RunFor(kTick - 0.5);
    EXPECT_EQ(Duties().count, 0) << "the first request comes after 25 s";
    game->RunFor(1);
    EXPECT_EQ(Duties().count, 1);
    game->RunFor(kTick * 8);
    EXPECT_EQ(Duties().count, c.open);
    // Counted from the cats' own flags, so a manager count that drifts from them shows up here.
    EXPECT_EQ(CatsWithDuty(), c.open);
    int bubbles = 0;
    for (const auto& [id, cat] : Play().dObjCat)
      if (GameObject* b = Bubble(CatOf(id))) {
        ++bubbles;
        EXPECT_EQ(b->GetComponent<ReadyDuty>()->id, id);
        EXPECT_EQ(b->parent(), CatOf(id).regenDuty->gameObject()) << "the bubble rides on its cat";
      }
    EXPECT_EQ(bubbles, c.open);
  }
}

// Stored cats never ask and hold no place: with 4 of 10 cats in the garden
// every placed cat gets its request, and storing one that asks frees its
// place for another.
TEST_F(DutyTest, OnlyCatsInTheGardenAskAndCount) {
  NewCats(10);
  for (int i = 4; i < 10; ++i) Play().UnInstallCat(1000000 + i);
  // Stored cats keep their entry in dObjCat with an inactive root, so activeSelf tells placed cats
  // from stored ones.
  auto asking = [](bool placed) {
    int n = 0;
    for (const auto& [id, root] : Play().dObjCat)
      if (root->activeSelf() == placed && CatOf(id).dutyOn) ++n;
    return n;
  };
  game->RunFor(kTick * 4 + 1);
  EXPECT_EQ(asking(true), 4) << "a request a tick, each to a cat in the garden";
  EXPECT_EQ(asking(false), 0);
  Play().UnInstallCat(1000000);
  // Cat 1000005 is now the one placed cat without a request, so the tick at 125 s has no other
  // choice.
  Play().InstallCat(1000005);
  game->RunFor(kTick);
  EXPECT_EQ(asking(true), 4) << "the stored cat's place went to the new one";
  EXPECT_TRUE(CatOf(1000005).dutyOn);
}

TEST_F(DutyTest, ATickAtTheLimitGivesNothingAndTheNextTryIsAWholeTickLater) {
  NewCats(2);
  game->RunFor(kTick * 3 + 1);  // requests at 25 and 50; the tick at 75 finds both cats taken
  ASSERT_EQ(Duties().count, 2);
  game->RunFor(5);  // 81 s
  Cat& first = CatOf(1000000);
  PointerEventData none;
  // Calling the handler directly makes the test independent of where the cat has walked. Opening
  // the request frees a place at 81 s.
  Bubble(first)->GetComponent<ReadyDuty>()->OnPointerDown(none);
  ASSERT_EQ(Duties().count, 1);
  Duties().LeaveGame();
  // Runs to 99.5 s. A manager that kept the refused tick of 75 s pending would fill the free place
  // at once.
  game->RunFor(100 - 81 - 0.5);
  EXPECT_EQ(Duties().count, 1) << "no request before the tick at 100 s";
  game->RunFor(1);
  EXPECT_EQ(Duties().count, 2);
}

class DutyPressTest : public DutyTest {
 protected:
  // Two cats with requests, standing still on the lake where nothing is in
  // front of them.
  void SetUp() override {
    DutyTest::SetUp();
    NewCats(3);
    // At 76 s three ticks have passed, so all three cats ask.
    game->RunFor(kTick * 3 + 1);
    ASSERT_EQ(Duties().count, 3);
    for (int id : {1000000, 1000001, 1000002}) {
      Cat& cat = CatOf(id);
      PathFinding* walker = cat.GetComponent<PathFinding>();
      // A cat still walking would leave the spot set below, and the tests would press empty
      // ground.
      walker->StopAllCoroutines();
      walker->wayQueue.clear();
      walker->SetEnabled(false);
    }
    CatOf(1000000).transform().SetPosition({-2.0f, -6.4f, 0.0f});
    CatOf(1000001).transform().SetPosition({3.0f, -6.4f, 0.0f});
    CatOf(1000002).transform().SetPosition({3.0f, 10.0f, 0.0f});
    // Screen points are worked out from this camera, so it must be in its final place before a
    // test asks for one.
    Camera::main->transform().SetPosition({0.5f, -5.0f, -10.0f});
    ControlManager_Unified::instance->CorrectCameraPosition();
  }
  static Vector2 Middle(Cat& cat) { return ScreenOf(cat.transform().position() + Vector3{0.0f, 0.4f, 0.0f}); }
  // Expects that one of the three requests from SetUp has just been opened, which is why two must
  // remain.
  static void ExpectOpened(Cat& cat) {
    EXPECT_NE(Duties().OpenGame(), nullptr);
    EXPECT_EQ(Duties().dutyCatId, cat.id);
    EXPECT_FALSE(cat.dutyOn);
    EXPECT_EQ(cat.regenDuty->state, 0);
    EXPECT_EQ(Bubble(cat), nullptr) << "the bubble went back to the pool";
    EXPECT_EQ(Duties().count, 2);
  }
};

TEST_F(DutyPressTest, PressingABubbleOpensItsOwnersRequest) {
  Cat& second = CatOf(1000001);
  Tap(ScreenOf(Bubble(second)->transform.position() + Vector3{0.0f, 0.6f, 0.0f}));
  ExpectOpened(second);
  EXPECT_TRUE(CatOf(1000000).dutyOn) << "the other requests stay";
}

TEST_F(DutyPressTest, PressingTheCatWhileItsBubbleIsUpOpensTheRequestLikeTheBubble) {
  Cat& first = CatOf(1000000);
  // Item 1 is the gold that a tap on a cat can earn; it must not change here.
  double gold = Item(1);
  Tap(Middle(first));
  ExpectOpened(first);
  EXPECT_EQ(Item(1), gold) << "the press went to the request, not to a gold tap";
}

TEST_F(DutyPressTest, WithoutABubbleTheRequestAreaDoesNothing) {
  Cat& first = CatOf(1000000);
  Tap(Middle(first));
  Duties().LeaveGame();
  ASSERT_FALSE(first.dutyOn);
  PointerEventData none;
  // The handler is called directly first, then reached by a tap, so neither way may open a game
  // once the bubble is gone.
  first.regenDuty->OnPointerDown(none);
  Tap(Middle(first));
  EXPECT_EQ(Duties().OpenGame(), nullptr);
  EXPECT_EQ(Duties().count, 2);
}

TEST_F(DutyPressTest, ABubblePressedWhileAGameIsOpenWaits) {
  Cat& first = CatOf(1000000);
  Cat& second = CatOf(1000001);
  PointerEventData none;
  Bubble(first)->GetComponent<ReadyDuty>()->OnPointerDown(none);
  GameObject* open = Duties().OpenGame();
  ASSERT_NE(open, nullptr);
  // Goes straight to the second bubble's handler, so the refusal is tested whatever the open game
  // draws over it.
  Bubble(second)->GetComponent<ReadyDuty>()->OnPointerDown(none);
  EXPECT_EQ(Duties().OpenGame(), open);
  EXPECT_EQ(Duties().dutyCatId, first.id);
  EXPECT_TRUE(second.dutyOn);
  EXPECT_NE(Bubble(second), nullptr);
  EXPECT_EQ(Duties().count, 2);
}

TEST_F(DutyTest, ACatHiddenWithItsBubbleGetsABubbleBackWhenShownAgain) {
  NewCats(3);
  game->RunFor(kTick * 2 + 1);
  ASSERT_EQ(Duties().count, 2);
  Cat* hidden = nullptr;
  Cat* free = nullptr;
  // Two of the three cats ask at 51 s, so free ends up as the single cat without a request and
  // hidden as the last asking cat in map order.
  for (const auto& [id, cat] : Play().dObjCat) (CatOf(id).dutyOn ? hidden : free) = &CatOf(id);
  ASSERT_TRUE(hidden && free);
  GameObject* root = Play().dObjCat.At(hidden->id);
  root->SetActive(false);
  // The pool hands the hidden cat's bubble to the next cat that asks.
  free->ActiveDuty();
  // ActiveDuty was called past the manager, so its count is raised by hand to 3; the press at the
  // end then brings it to 2.
  ++Duties().count;
  ASSERT_NE(Bubble(*free), nullptr);
  root->SetActive(true);
  GameObject* bubble = Bubble(*hidden);
  ASSERT_NE(bubble, nullptr);
  // If both cats held the same pooled object, its id could name just one of them and a press would
  // open the wrong request.
  EXPECT_NE(bubble, Bubble(*free));
  EXPECT_EQ(bubble->GetComponent<ReadyDuty>()->id, hidden->id);
  PointerEventData none;
  bubble->GetComponent<ReadyDuty>()->OnPointerDown(none);
  EXPECT_EQ(Duties().dutyCatId, hidden->id);
  EXPECT_FALSE(hidden->dutyOn);
  EXPECT_TRUE(free->dutyOn);
  EXPECT_EQ(Duties().count, 2);
}

}  // namespace
