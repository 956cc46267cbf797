// Fishing through the whole game: the throw button, bites, catches by touch
// and by sweeping, the counter, the double boost, the gauge and the screen's
// way in from the lake and back out.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "fishing/Bobber.h"
#include "fishing/FishingGuageCircle.h"
#include "fishing/FishingManager.h"
#include "fishing/ThrowingBobber.h"
#include "harness/GameHarness.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "ui/UIManager.h"

namespace {

class FishingTest : public ::testing::Test {
 protected:
  GameHarness game;
  UIManager* ui = UIManager::instance;
  FishingManager* fishing = FishingManager::instance;

  void SetUp() override {
    // A failure here keeps the test body from running, which would otherwise follow a null
    // pointer.
    ASSERT_NE(fishing, nullptr);
    ASSERT_NE(fishing->fishingCount, nullptr);
  }

  // As a level-up does: the level, then the skill list's refresh.
  void SetSkill(int id, int level) {
    (*DataManager::duFishingSkillData.Find(id))->level = level;
    ui->RefreshFishingSkillUI();
  }
  // Fish are item 0 of the player's items.
  static double Fish() { return (*DataManager::duItemData.Find(0))->value; }
  static int FishQuest() { return DataManager::instance->uDailyQuest->counts[2]; }
  std::string Counter() const { return fishing->fishingCount->text; }

  // One frame with the pointer events fed before it.
  void Step(float dt = GameHarness::kFrame) {
    game.Frame(dt);
    Input::EndFrame();
  }
  static Vector2 Centre(const char* path) {
    GameObject* o = Scene::Current().Find(path);
    if (!o) {
      ADD_FAILURE() << "no " << path;
      return {};
    }
    return Harness::Centre(o);
  }
  static Vector2 Screen(Vector3 world) { return Camera::main->WorldToScreenPoint(world).xy(); }
  static Vector2 Screen(const Bobber* b) { return Screen(b->transform().position()); }
  // The bobbers in the water, in the order they were made.
  std::vector<Bobber*> Bobbers() const { return fishing->bobbersObj->GetComponentsInChildren<Bobber>(); }

  // The press is followed by one frame, and with room in the water that frame already makes a
  // cast.
  void HoldThrow() {
    Input::PointerDown(0, Centre("fishingUI/ThrowingBobber"));
    Step();
  }
  void ReleaseThrow() {
    Input::PointerUp(0, Centre("fishingUI/ThrowingBobber"));
    Step();
  }
  // Casts count bobbers and lets go of the button.
  void Cast(int count) {
    // count is the total in the water afterwards, not how many are added: after Cast(1), Cast(2)
    // throws one more. Since the press itself casts, it has to be more than are there already.
    HoldThrow();
    // Ten frames are allowed for each bobber, so a button that does not cast ends in the check
    // below and not in an endless loop.
    for (int i = 0; i < 10 * count && int(Bobbers().size()) < count; ++i) Step();
    ReleaseThrow();
    ASSERT_EQ(int(Bobbers().size()), count);
  }
  // Press and release fall in separate frames, as the game handles them on separate occasions.
  void Tap(int id, Vector2 at) {
    Input::PointerDown(id, at);
    Step();
    Input::PointerUp(id, at);
    Step();
  }
  // The half second on top covers the frames spent on casting and the frame in which the bite is
  // noticed.
  void WaitForBites() { game.RunFor(FishingManager::CalBiteSeconds() + 0.5); }
};

TEST_F(FishingTest, HoldingTheThrowButtonFillsTheWaterAndACatchMakesRoom) {
  SetSkill(FishingManager::kBobberSkill, 2);  // 3 bobbers
  ui->FishingOpen();
  EXPECT_EQ(Counter(), "0/3");

  // One cast a frame at most, however long the frames.
  HoldThrow();
  EXPECT_EQ(Counter(), "1/3");
  // Two long frames add one bobber, not two or more.
  Step(0.5f);
  Step(0.5f);
  EXPECT_EQ(Counter(), "2/3");
  // More than enough frames to fill the water; the count stops at three though the button is still
  // held.
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(Bobbers().size(), 3u);

  WaitForBites();
  Bobber* first = Bobbers()[0];
  ASSERT_EQ(first->state, Bobber::kBitten);
  // The catch lowers the counter at once, before a frame has run. The button is still held, so the
  // next frame casts into the free place.
  first->GetFish();
  EXPECT_EQ(Counter(), "2/3");
  Step();
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(Bobbers().size(), 3u);
  EXPECT_EQ(first->state, Bobber::kFloating) << "the caught bobber is cast again from the pool";

  // A catch with a second finger while the first still holds the button.
  double before = Fish();
  Bobber* bitten = Bobbers()[1];
  ASSERT_EQ(bitten->state, Bobber::kBitten);
  // Pointer 0 is still down on the button, so the catch has to be taken from pointer 1 alone and
  // must not let go of the throw.
  Tap(1, Screen(bitten));
  EXPECT_EQ(Fish(), before + FishingManager::CalFishGet());
  Step();
  EXPECT_EQ(Counter(), "3/3");
  ReleaseThrow();
}

TEST_F(FishingTest, ABobberOnAClosedScreenBitesWhenTheScreenOpensAgain) {
  ui->FishingOpen();
  Cast(1);
  Bobber* bobber = Bobbers()[0];
  ui->FishingClose();
  // Well past the bite, yet the bobber's state stays as it was, because nothing updates it while
  // the screen is closed.
  game.RunFor(FishingManager::CalBiteSeconds() + 5);
  EXPECT_EQ(bobber->state, Bobber::kFloating) << "a hidden bobber does not run";
  EXPECT_FALSE(bobber->col->enabled());

  ui->FishingOpen();
  // One frame is enough after reopening: the bite is judged by the time that has passed, not by
  // how long the bobber was shown.
  Step();
  EXPECT_EQ(bobber->state, Bobber::kBitten);
  EXPECT_TRUE(bobber->col->enabled());
  EXPECT_TRUE(bobber->bubble->activeSelf());
  // Without a skill set by the test, two bobbers are the most.
  EXPECT_EQ(Counter(), "1/2");
}

TEST_F(FishingTest, TouchingAFloatingBobberDoesNothingUntilTheBite) {
  ui->FishingOpen();
  Cast(1);
  Bobber* bobber = Bobbers()[0];
  double fish = Fish();
  // The same touch that lands a fish after the bite must change neither fish, quest nor counter
  // before it.
  Tap(0, Screen(bobber));
  EXPECT_EQ(Fish(), fish);
  EXPECT_EQ(bobber->state, Bobber::kFloating);
  EXPECT_EQ(FishQuest(), 0);
  EXPECT_EQ(Counter(), "1/2");

  WaitForBites();
  // A touch on its bite bubble lands it too.
  Tap(0, Screen(bobber->bubble->transform.position() + Vector3{0.0f, 1.2f, 0.0f}));
  EXPECT_EQ(Fish(), fish + FishingManager::CalFishGet());
  EXPECT_EQ(FishQuest(), 1);
  EXPECT_EQ(Counter(), "0/2");
  EXPECT_FALSE(bobber->gameObject()->activeSelf());
}

TEST_F(FishingTest, TheDoubleBoostDoublesOnlyTheCatchesMadeWhileItRuns) {
  SetSkill(FishingManager::kCatchSkill, 6);  // 10 fish a catch
  ui->FishingOpen();
  Cast(2);
  WaitForBites();
  std::vector<Bobber*> bobbers = Bobbers();

  // Both bobbers have bitten before the boost starts, so it is the time of the catch that decides,
  // not that of the cast or the bite.
  BuffManager::instance->FishingDoubleCool();
  game.RunFor(1.2);
  ASSERT_TRUE(BuffManager::instance->buffDouble);
  double fish = Fish();
  bobbers[0]->GetFish();
  // 10 fish a catch, doubled.
  EXPECT_EQ(Fish(), fish + 20);

  // Moves the clock on by ten minutes without playing them, and the short run after it lets the
  // boost end.
  game.AdvanceClock(600);
  game.RunFor(1.2);
  ASSERT_FALSE(BuffManager::instance->buffDouble);
  fish = Fish();
  bobbers[1]->GetFish();
  EXPECT_EQ(Fish(), fish + 10);
  EXPECT_EQ(FishQuest(), 2) << "a doubled catch is still one fish for the quest";
}

// One stroke over five bitten bobbers, moved in a single pointer event, so
// only the path between events can find them; back over the same water
// catches nothing more.
TEST_F(FishingTest, OneSweepCatchesEveryBittenBobberOnItsPathOnce) {
  struct Case {
    const char* name;
    int pointer;
    bool startOnBobber;
  } cases[] = {
      {"mouse from open water", 0, false}, {"finger from open water", 4, false}, {"finger from a bobber", 2, true}};
  SetSkill(FishingManager::kBobberSkill, 8);  // 5 bobbers
  ui->FishingOpen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cast(5);
    WaitForBites();
    std::vector<Bobber*> bobbers = Bobbers();
    for (int i = 0; i < 5; ++i) {
      ASSERT_EQ(bobbers[size_t(i)]->state, Bobber::kBitten);
      bobbers[size_t(i)]->transform().localPosition = {-5.0f + 2.5f * float(i), 3.0f, -6.0f};
    }
    Vector3 origin = fishing->bobbersObj->transform.position();
    Vector2 from = c.startOnBobber ? Screen(bobbers[0]) : Screen(origin + Vector3{-7.5f, 3.2f, 0});
    Vector2 to = Screen(origin + Vector3{7.5f, 2.8f, 0});
    double fish = Fish();
    int quest = FishQuest();

    Input::PointerDown(c.pointer, from);
    Step();
    Input::PointerMove(c.pointer, to);
    Step();
    Input::PointerMove(c.pointer, from);
    Step();
    Input::PointerUp(c.pointer, from);
    Step();

    EXPECT_EQ(Fish(), fish + 5 * FishingManager::CalFishGet());
    EXPECT_EQ(FishQuest(), quest + 5);
    EXPECT_EQ(Counter(), "0/5");
    EXPECT_TRUE(Bobbers().empty());
  }
}

TEST_F(FishingTest, TheGaugeFillsFromCastToBiteAndIsEmptyAfter) {
  // This gauge is used by itself, with only its two times set, to test the sum apart from the
  // screen.
  FishingGuageCircle gauge;
  gauge.startTime = 100;
  gauge.endTime = 110;
  // The fill is the share of the wait that has passed: (102.5 - 100) / (110 - 100) = 0.25. It is
  // full at the very moment of the bite and empty before the cast and after the bite.
  const struct {
    double now;
    float fill;
  } cases[] = {{99, 0}, {100, 0}, {102.5, 0.25f}, {110, 1}, {110.5, 0}, {500, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(gauge.Fill(c.now), c.fill) << "at " << c.now;
  // A wait of no length must give 0 and not a division by zero.
  gauge.endTime = gauge.startTime;
  EXPECT_EQ(gauge.Fill(100), 0.0f) << "a bite due at the cast";

  // On the screen: a gauge rides with each bobber, and empties at the bite.
  ui->FishingOpen();
  Cast(1);
  FishingGuageCircle* shown = Bobbers()[0]->guageUI->GetComponent<FishingGuageCircle>();
  Canvas::ForceUpdateCanvases();
  Vector3 off = shown->transform().position() - Bobbers()[0]->transform().position();
  EXPECT_NEAR(off.x, 1.0f, 1e-4f) << "up and to the right of its bobber, after the layout too";
  EXPECT_NEAR(off.y, 1.0f, 1e-4f);
  game.RunFor(FishingManager::CalBiteSeconds() / 2);
  // The margin of 0.05 is half a second of a 10 s wait, enough for the frames that casting took.
  EXPECT_NEAR(shown->img->fillAmount, 0.5f, 0.05f);
  WaitForBites();
  EXPECT_EQ(shown->img->fillAmount, 0.0f);
}

TEST_F(FishingTest, TheSkillLevelsSetTheMostBobbersTheCatchAndTheWait) {
  ui->FishingOpen();
  Cast(1);
  // waitTime is the moment of the bite, not a length, so the wait is its distance from the cast.
  double firstBite = Bobbers()[0]->waitTime - Bobbers()[0]->startTime;
  EXPECT_FLOAT_EQ(float(firstBite), 10.0f);

  // A level-up on the skill panel, opened from the fishing screen, shows in the counter at once.
  Tap(0, Centre("fishingUI/fishingbtnUpgrade"));
  ASSERT_TRUE(ui->fishingUpgradeUI->activeSelf());
  // Fish pay for the level-up, so enough are given first.
  DataManager::instance->AddItemValue(0, 10000);
  ui->BtnFishingSkillLevelUp(0);
  EXPECT_EQ(Counter(), "1/3");
  SetSkill(FishingManager::kBobberSkill, 11);
  SetSkill(FishingManager::kSpeedSkill, 2);
  EXPECT_EQ(Counter(), "1/6");
  ui->ClosePopup();
  // Adds one bobber to the one already floating, so index 1 is the one cast at the new speed.
  Cast(2);
  EXPECT_FLOAT_EQ(float(Bobbers()[1]->waitTime - Bobbers()[1]->startTime), 8.6f);
  EXPECT_EQ(Bobbers()[0]->waitTime - Bobbers()[0]->startTime, firstBite) << "a wait is fixed at its cast";
}

TEST_F(FishingTest, ClosingTheScreenMidThrowLeavesTheButtonWorking) {
  ui->FishingOpen();
  HoldThrow();
  // The pointer is still down and no release is sent, so closing the screen alone has to end the
  // hold.
  ui->FishingClose();
  Step();
  ui->FishingOpen();
  Step();
  EXPECT_EQ(Counter(), "1/2") << "a hidden button is let go";
  // The cast has to come in the very frame of the press; a cool time left running would keep the
  // counter at 1/2.
  HoldThrow();
  EXPECT_EQ(Counter(), "2/2") << "and its cool time does not stay on";
  ReleaseThrow();
}

TEST_F(FishingTest, TheLakeOpensTheScreenAndClosingBringsTheGardenBack) {
  Camera* camera = Camera::main;
  // The view is noted first, because the fishing screen changes the camera's size and closing has
  // to bring it back.
  float size = camera->orthographicSize;
  Vector3 at = camera->transform().position();
  GameObject* lake = Scene::Current().Find("Garden/Lake");
  ASSERT_NE(lake, nullptr);
  GameObject* world = Scene::Current().Find("Main Camera/FishingWater");
  ASSERT_NE(world, nullptr);
  EXPECT_FALSE(world->activeInHierarchy());

  // A drag that starts on the lake pans the garden and opens nothing.
  Vector2 onLake = Screen(lake->transform.position());
  Input::PointerDown(0, onLake);
  Step();
  // Moves 50 pixels in all, enough to be taken as a drag and not a tap.
  Input::PointerMove(0, onLake + Vector2{40, 30});
  Step();
  Input::PointerUp(0, onLake + Vector2{40, 30});
  Step();
  EXPECT_FALSE(ui->fishingUI->activeSelf());
  EXPECT_GT((camera->transform().position() - at).magnitude(), 0.5f);
  // Noted again after the pan: closing must return to where the camera was when the screen opened,
  // not to where the garden began.
  at = camera->transform().position();

  struct Case {
    const char* name;
    bool backKey;
  } cases[] = {{"the back button", false}, {"the back key", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lake's place on the screen is worked out anew, as the pan has moved it.
    Tap(0, Screen(lake->transform.position()));
    EXPECT_TRUE(ui->fishingUI->activeSelf());
    EXPECT_TRUE(world->activeInHierarchy());
    EXPECT_FALSE(ui->gameCanvas->activeSelf()) << "the garden's buttons step aside";
    EXPECT_FALSE(ControlManager_Unified::instance->controllable);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 19.0f);

    if (c.backKey) {
      Input::KeyDown(KeyCode::Escape);
      Step();
      Input::KeyUp(KeyCode::Escape);
      Step();
    } else {
      Tap(0, Centre("fishingUI/BtnBack"));
    }
    EXPECT_FALSE(ui->fishingUI->activeSelf());
    EXPECT_FALSE(world->activeInHierarchy());
    EXPECT_TRUE(ui->gameCanvas->activeSelf());
    EXPECT_TRUE(ControlManager_Unified::instance->controllable);
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
    EXPECT_FLOAT_EQ(camera->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(camera->transform().position().y, at.y);
    ui->ClosePopup();  // the back button leaves the hidden panel on the stack
  }
}

// While the garden is being arranged a tap on the lake opens nothing.
TEST_F(FishingTest, TheLakeDoesNothingInEditMode) {
  GameObject* lake = Scene::Current().Find("Garden/Lake");
  ASSERT_NE(lake, nullptr);
  PlayManager::instance->ObjectEditMode(PlayManager::instance->dObjObject.begin()->first);
  ASSERT_TRUE(EditManager::instance->editMode);
  Tap(0, Screen(lake->transform.position()));
  EXPECT_FALSE(ui->fishingUI->activeSelf());
  EXPECT_TRUE(EditManager::instance->editMode);
  EXPECT_TRUE(ui->Popups.empty());
}

TEST_F(FishingTest, TheHudsBubbleShowsAtTheLastCastsBiteAndOnlyWhileOneWaits) {
  ui->FishingOpen();
  Cast(1);
  game.RunFor(3);
  Cast(2);
  ui->FishingClose();
  // The casts are about 3 s apart. By now roughly one second more than a full wait has passed
  // since the first and 2 s less than one since the second, so only the first has bitten. The next
  // 3 s take in the second bite.
  game.RunFor(FishingManager::CalBiteSeconds() - 2);
  EXPECT_FALSE(ui->fishBubble->activeSelf()) << "the first bobber's bite does not count";
  game.RunFor(3);
  EXPECT_TRUE(ui->fishBubble->activeSelf());

  // Bites that come while the screen is open show on the water; closing it
  // shows the bubble only if one is left.
  ui->FishingOpen();
  Step();
  // Empties the water, since Cast(2) expects exactly two bobbers at its end.
  for (Bobber* b : Bobbers()) b->GetFish();
  Cast(2);
  WaitForBites();
  EXPECT_FALSE(ui->fishBubble->activeSelf());
  // One of the two bites is taken and the other is left, so closing has something to show.
  Bobbers()[0]->GetFish();
  ui->FishingClose();
  EXPECT_TRUE(ui->fishBubble->activeSelf()) << "one bite is left";
  ui->FishingOpen();
  // The same bobber is taken from the list again, which now holds only the one that was left.
  Step();
  Bobbers()[0]->GetFish();
  ui->FishingClose();
  EXPECT_FALSE(ui->fishBubble->activeSelf()) << "every bite was taken";
}

}  // namespace

namespace {

// Quitting with the fishing screen open tears the scene down in any order.
TEST(FishingQuit, TheGameQuitsWithTheFishingScreenOpen) {
  // The harness is made here and not by the fixture, because this test restarts the game and must
  // hold no pointers into the old one.
  GameHarness game;
  UIManager::instance->FishingOpen();
  game.Frame();
  game.Restart();
  EXPECT_TRUE(game.Booted());
  // The instance is looked up again after the restart, as the manager used before it is gone. The
  // new game begins with the screen closed.
  EXPECT_FALSE(UIManager::instance->fishingUI->activeSelf());
}

}  // namespace

// At every window shape, a full water of bobbers lands where the player sees
// it, and a tap on each bite catches it.
TEST(FishingShapes, EveryBobberLandsInTheVisibleWaterAndIsCaught) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 1170}, Size{1080, 2340}, Size{1280, 720}, Size{1024, 768}, Size{720, 720}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen::SetSize(size.w, size.h);
    {
      GameHarness game;
      UIManager* ui = UIManager::instance;
      FishingManager* fishing = FishingManager::instance;
      (*DataManager::duFishingSkillData.Find(FishingManager::kBobberSkill))->level = 20;  // 10 bobbers
      ui->RefreshFishingSkillUI();
      ui->FishingOpen();
      game.Frame();
      for (int i = 0; i < 4 && fishing->onlineBobbers < 10; ++i) {
        for (int k = 0; k < 10; ++k) fishing->CreateBobber();
        game.Frame();
      }
      ASSERT_EQ(fishing->onlineBobbers, 10);
      game.RunFor(FishingManager::CalBiteSeconds() + 0.5);
      for (Bobber* b : fishing->bobbersObj->GetComponentsInChildren<Bobber>()) {
        Vector2 at = Camera::main->WorldToScreenPoint(b->transform().position()).xy();
        EXPECT_TRUE(at.x > 0 && at.x < float(size.w) && at.y > 0 && at.y < float(size.h))
            << "a bobber at " << at.x << ", " << at.y;
      }
      // Taps on the bites one by one (one may lie over another).
      int caught = 0;
      for (int tries = 0; tries < 20 && fishing->onlineBobbers > 0; ++tries) {
        Bobber* b = nullptr;
        for (Bobber* o : fishing->bobbersObj->GetComponentsInChildren<Bobber>())
          if (o->state == Bobber::kBitten) b = o;
        if (!b) break;
        Vector2 at = Camera::main->WorldToScreenPoint(b->transform().position()).xy();
        int before = fishing->onlineBobbers;
        game.Tap(at);
        if (fishing->onlineBobbers < before)
          ++caught;
        else
          ADD_FAILURE() << "a tap at " << at.x << ", " << at.y << " caught nothing";
      }
      EXPECT_EQ(caught, 10) << "every bite is caught by a tap on it";
    }
    Screen::SetSize(540, 1170);
  }
}
