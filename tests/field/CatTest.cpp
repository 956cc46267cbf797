#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "field/GardenFixture.h"
#include "field/cats/Cat.h"
#include "field/cats/CatKeepTouch.h"
#include "field/cats/CatTarget.h"
#include "field/edit/HudEditMode.h"
#include "field/edit/HudOpenPopup.h"
#include "field/grid/Block.h"
#include "field/grid/IsometricSprite.h"
#include "field/grid/PathFinding.h"
#include "input/ControlManager_Unified.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/ImageManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int kHeart = 2;
constexpr int kGold = 1;

// The booted game with a new player's garden, into which the tests bring
// cats the way a draw does.
class CatTest : public GardenTest {
 protected:
  static Cat& CatOf(int id) { return *Play().dObjCat.At(id)->children().front()->GetComponent<Cat>(); }
  static Cat& NewCat(int id) {
    Data().CreateCatData(id);
    return CatOf(id);
  }
  static Vector3 At(const Cat& cat) { return cat.transform().position(); }
  static int BlockMask() { return LayerMask::GetMask({"Block"}); }
  // Whether a cat standing here would touch a footprint (or the lake).
  static bool OnFootprint(Vector3 at, float radius = 0.5f) {
    return Physics2D::OverlapCircle(at.xy(), radius, BlockMask()) != nullptr;
  }
  // The middle of a footprint cell of the first ruin.
  static Vector3 AFootprintCell() {
    Building& ruin = BuildingOf(Play().dObjBuilding.begin()->first);
    return ruin.blocks.front()->transform().position();
  }
  // Stops the walker where the cat stands.
  static void StopWalking(Cat& cat) {
    PathFinding* walker = cat.GetComponent<PathFinding>();
    walker->StopAllCoroutines();
    walker->wayQueue.clear();
    walker->SetEnabled(false);
  }
  // Game seconds until the heart stock grows, or -1 within the limit.
  double SecondsToNextHeart(double limit) {
    double before = Item(kHeart);
    for (double t = 0.0; t <= limit; t += GameHarness::kFrame) {
      game->Frame();
      if (Item(kHeart) != before) return t + GameHarness::kFrame;
    }
    return -1.0;
  }
};

TEST_F(CatTest, AnimCountComesFromTheAnimationSets) {
  // Every cat sits; the table row lists the extras that follow.
  struct Case {
    int id;
    int animCount;
  };
  const Case cases[] = {{1000003, 2}, {1000000, 3}, {1000010, 4}, {1000017, 5}, {1000029, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Cat& cat = NewCat(c.id);
    EXPECT_EQ(cat.animCount, c.animCount);
    ASSERT_TRUE(ImageManager::CatAnims(c.id));
    const CatAnimsDic& set = *ImageManager::CatAnims(c.id);
    EXPECT_EQ(cat.walk, set.Walk);
    const std::vector<Sprite*>* kinds[] = {&cat.idles, &cat.sit, &cat.extraA, &cat.extraB, &cat.extraC, &cat.extraD};
    std::map<int, int> picked;
    for (int i = 0; i < 600; ++i) {
      cat.RollAnim(CatActionStatus::Idle);
      ASSERT_GE(cat.animNum, 0);
      ASSERT_LT(cat.animNum, c.animCount);
      ++picked[cat.animNum];
      // The chosen sequence starts at once.
      const std::vector<Sprite*>& frames = *kinds[cat.animNum];
      ASSERT_FALSE(frames.empty());
      ASSERT_EQ(cat.spr->sprite, frames.front());
    }
    // Each kind is about equally likely.
    for (int k = 0; k < c.animCount; ++k) EXPECT_GT(picked[k], 600 / c.animCount / 2) << "kind " << k;
  }
}

TEST_F(CatTest, AnimationsStepAFrameEveryAnimspeedAndWrap) {
  Cat& cat = NewCat(1000000);
  game->RunFor(1.0);
  StopWalking(cat);
  cat.PlayAnim(CatActionAnim::Walk);
  ASSERT_GE(cat.walk.size(), 2u);
  std::vector<Sprite*> shown{cat.spr->sprite};
  for (size_t i = 0; i < cat.walk.size() + 1; ++i) {
    float waited = 0.0f;
    while (cat.spr->sprite == shown.back() && waited < 1.0f) {
      game->Frame();
      waited += GameHarness::kFrame;
    }
    EXPECT_NEAR(waited, cat.animspeed, GameHarness::kFrame + 1e-4f);
    shown.push_back(cat.spr->sprite);
  }
  std::vector<Sprite*> expected(cat.walk.begin(), cat.walk.end());
  expected.push_back(cat.walk[0]);
  expected.push_back(cat.walk[1]);
  EXPECT_EQ(shown, expected);
}

TEST_F(CatTest, DrawOrderFollowsHeight) {
  Cat& cat = NewCat(1000001);
  GameObject* stone = GameObject::Create("Stone");
  stone->AddComponent<SpriteRenderer>();
  stone->AddComponent<IsometricSprite>();
  struct Case {
    float y;
    int catOrder, isometricOrder;
  };
  const Case cases[] = {{2.3f, -9, -23}, {-2.3f, 9, 23}, {0.2f, 0, -2}, {-0.26f, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    cat.transform().SetPosition({1.0f, c.y, 0.0f});
    cat.ChangeOrder();
    EXPECT_EQ(cat.spr->sortingOrder, c.catOrder);
    stone->transform.SetPosition({0.0f, c.y, 0.0f});
    game->Frame();
    EXPECT_EQ(stone->GetComponent<SpriteRenderer>()->sortingOrder, c.isometricOrder);
  }
}

TEST_F(CatTest, AHiddenCatNeitherWalksNorProduces) {
  Cat& cat = NewCat(1000004);
  game->RunFor(1.0);
  Play().UnInstallCat(1000004);
  Vector3 at = At(cat);
  Sprite* picture = cat.spr->sprite;
  double hearts = Item(kHeart);
  game->RunFor(90.0);
  EXPECT_EQ(At(cat), at);
  EXPECT_EQ(cat.spr->sprite, picture);
  EXPECT_EQ(Item(kHeart), hearts);
  EXPECT_FALSE(cat.crProducting.IsRunning());
  EXPECT_FALSE(cat.crAnimating.IsRunning());
  EXPECT_FALSE(cat.catTarget->gameObject()->activeSelf());
}

TEST_F(CatTest, APlacedCatsFirstDropComesAfterSixToFourteenSeconds) {
  std::vector<double> firsts;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    GameHarness::Options options;
    options.seed = seed;
    game.reset();
    game = std::make_unique<GameHarness>(options);
    Cat& cat = NewCat(1000000);
    Play().UnInstallCat(1000000);
    ASSERT_LT(SecondsToNextHeart(30.0), 0.0);  // nothing while not placed
    Play().InstallCat(1000000);
    double hearts = Item(kHeart);
    double first = SecondsToNextHeart(20.0);
    EXPECT_GE(first, 6.0);
    EXPECT_LE(first, 14.0 + GameHarness::kFrame);
    EXPECT_DOUBLE_EQ(Item(kHeart) - hearts, Data().CalCatProductValue(1000000));
    double second = SecondsToNextHeart(30.0);
    EXPECT_GE(second, 16.0);
    EXPECT_LE(second, 24.0 + GameHarness::kFrame);
    EXPECT_TRUE(cat.crProducting.IsRunning());
    firsts.push_back(first);
  }
  auto [lo, hi] = std::minmax_element(firsts.begin(), firsts.end());
  EXPECT_GT(*hi - *lo, 1.0);  // the wait is drawn afresh each time
}

TEST_F(CatTest, ACatThatLandsOnAFootprintJumpsAgain) {
  Cat& cat = NewCat(1000010);
  game->RunFor(1.0);
  Vector3 cell = AFootprintCell();
  ASSERT_TRUE(OnFootprint(cell));

  // Within the 0.2 s after a jump, a landing on a footprint jumps again,
  // until the cat stands clear.
  cat.RandomMove();
  cat.transform().SetPosition(cell);
  game->Frame();
  EXPECT_GT(Vector3::Distance(At(cat), cell), 0.5f);
  game->RunFor(0.3);
  EXPECT_FALSE(cat.col->enabled());
  EXPECT_FALSE(OnFootprint(At(cat)));

  // Afterwards the body is out of the physics world: put on a footprint, the
  // cat does not jump.
  StopWalking(cat);
  cat.transform().SetPosition(cell);
  game->RunFor(0.5);
  EXPECT_EQ(At(cat), cell);
}

TEST_F(CatTest, TheWalkTargetMovesOffFootprints) {
  Cat& cat = NewCat(1000012);
  game->RunFor(1.0);
  Transform& marker = cat.catTarget->transform();
  ASSERT_TRUE(cat.catTarget->gameObject()->activeInHierarchy());
  Vector3 cell = AFootprintCell();
  for (int i = 0; i < 20; ++i) {
    marker.SetPosition(cell);
    game->Frames(3);
    Vector3 now = marker.position();
    EXPECT_GT(Vector3::Distance(now, cell), 0.5f);
    EXPECT_FALSE(OnFootprint(now)) << now.x << "," << now.y;
    EXPECT_GE(now.x, -18.0f);
    EXPECT_LE(now.x, 17.0f);
    EXPECT_GE(now.y, -14.0f);
    EXPECT_LE(now.y, 13.0f);
  }
  // A marker at rest leaves the physics world again.
  EXPECT_FALSE(cat.catTarget->col->enabled());
}

TEST_F(CatTest, ShownAgainACatJumpsWalksAndProducesAfresh) {
  Cat& cat = NewCat(1000015);
  game->RunFor(5.0);
  Play().UnInstallCat(1000015);
  Vector3 hiddenAt = At(cat);
  Play().InstallCat(1000015);
  EXPECT_NE(At(cat), hiddenAt);
  EXPECT_NE(std::find(cat.walk.begin(), cat.walk.end(), cat.spr->sprite), cat.walk.end());
  EXPECT_TRUE(cat.crProducting.IsRunning());
  // The marker comes back 0.1 s after the jump, finds the cat on its spot
  // and moves off it: the cat sets off.
  Vector3 landed = At(cat);
  game->RunFor(0.2);
  EXPECT_TRUE(cat.catTarget->gameObject()->activeSelf());
  Vector3 goal = cat.catTarget->transform().position();
  EXPECT_GT(Vector3::Distance(goal, landed), 0.5f);
  game->RunFor(0.5);
  EXPECT_EQ(cat.GetComponent<PathFinding>()->touchSave, goal);
  EXPECT_GT(Vector3::Distance(At(cat), landed), 0.2f);
}

TEST_F(CatTest, EditModeSendsEveryCatToANewSpot) {
  std::vector<int> ids{1000000, 1000001, 1000004};
  std::vector<Vector3> before;
  for (int id : ids) before.push_back(At(NewCat(id)));
  game->RunFor(2.0);
  for (size_t i = 0; i < ids.size(); ++i) before[i] = At(CatOf(ids[i]));
  int ruin = Play().dObjBuilding.begin()->first;
  Edit().SelectTarget(&Play().dObjBuilding.At(ruin)->transform, ruin);
  Edit().HudEditMode();
  for (int id : ids) EXPECT_FALSE(CatOf(id).isActiveAndEnabled());
  Edit().HidingUI();
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_NE(At(CatOf(ids[i])), before[i]);
    EXPECT_TRUE(CatOf(ids[i]).crProducting.IsRunning());
  }
}

TEST_F(CatTest, TenCatsWalkAroundFootprintsFacingWhereTheyGo) {
  const int ids[] = {1000000, 1000001, 1000004, 1000010, 1000012, 1000015, 1000018, 1000020, 1000025, 1000029};
  std::vector<Cat*> cats;
  for (int id : ids) cats.push_back(&NewCat(id));
  game->RunFor(0.5);
  double walked = 0.0;
  int inside = 0, facingWrong = 0, facingChecks = 0;
  std::vector<Vector3> last;
  std::vector<float> lastStep(cats.size(), 0.0f);
  for (Cat* cat : cats) last.push_back(At(*cat));
  for (int frame = 0; frame < 60 * 40; ++frame) {
    game->Frame();
    for (size_t i = 0; i < cats.size(); ++i) {
      Vector3 now = At(*cats[i]);
      // The walker turns the picture in the frame after a step.
      if (lastStep[i] != 0.0f) {
        ++facingChecks;
        if (cats[i]->spr->flipX != (lastStep[i] > 0.0f)) ++facingWrong;
      }
      float step = Vector3::Distance(now, last[i]);
      lastStep[i] = step < 0.2f ? now.x - last[i].x : 0.0f;  // jumps are no steps
      if (step > 0.0f && step < 0.2f) {
        walked += step;
        if (Physics2D::OverlapPoint(now.xy(), BlockMask())) ++inside;
      }
      last[i] = now;
    }
  }
  EXPECT_GT(walked, 100.0);  // ten cats, a minute: they do walk
  EXPECT_EQ(inside, 0) << "steps on a footprint";
  EXPECT_GT(facingChecks, 1000);
  EXPECT_EQ(facingWrong, 0);
}

// A press on a cat, through the game's pointer router.
class CatPressTest : public CatTest {
 protected:
  void Press(Vector2 screen) {
    Input::PointerDown(0, screen);
    Step();
  }
  void Release(Vector2 screen) {
    Input::PointerUp(0, screen);
    Step();
  }
  void Step() {
    game->Frame();
    Input::EndFrame();
  }
  // Stops the cat on the lake, where nothing stands in front of it, looks
  // at it, and gives the middle of its picture on screen.
  Vector2 OnScreen(Cat& cat) {
    StopWalking(cat);
    cat.transform().SetPosition({0.5f, -6.4f, 0.0f});
    Camera::main->transform().SetPosition({0.5f, -5.0f, -10.0f});
    ControlManager_Unified::instance->CorrectCameraPosition();
    return Camera::main->WorldToScreenPoint(At(cat) + Vector3{0.0f, 0.4f, 0.0f}).xy();
  }
  void TearDown() override {
    Input::Reset();
    CatTest::TearDown();
  }
};

TEST_F(CatPressTest, APressOnACatPaysEveryTimeAndSelectsIt) {
  Cat& cat = NewCat(1000018);
  game->RunFor(1.0);
  Vector2 screen = OnScreen(cat);
  double gold = Item(kGold);
  Press(screen);
  Release(screen);
  Press(screen);  // within 0.1 s: a cat pays all the same
  Release(screen);
  EXPECT_DOUBLE_EQ(Item(kGold), gold + 2);
  ASSERT_NE(Edit().target, nullptr);
  EXPECT_EQ(Edit().target->gameObject(), Play().dObjCat.At(1000018));
  EXPECT_EQ(Edit().id, 1000018);
}

TEST_F(CatPressTest, DuringTheTutorialAPressOnACatOnlyPays) {
  Cat& cat = NewCat(1000020);
  game->RunFor(1.0);
  UIManager::instance->tutorialEnded = false;
  Vector2 screen = OnScreen(cat);
  double gold = Item(kGold);
  Press(screen);
  Release(screen);
  EXPECT_DOUBLE_EQ(Item(kGold), gold + 1);
  EXPECT_TRUE(Edit().target == nullptr || Edit().target->gameObject() != Play().dObjCat.At(1000020));
  EXPECT_FALSE(Edit().objectHud->activeSelf());
}

// The object HUD that a press on a cat opens.
class CatHudTest : public CatPressTest {
 protected:
  static GameObject& Hud() { return *Edit().objectHud; }
  static bool Closed() { return !Hud().activeSelf() && Hud().parent() == Edit().gameObject(); }
  static Vector2 ScreenOf(const Component& c) {
    return Camera::main->WorldToScreenPoint(c.transform().position()).xy();
  }
  void Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
  }
};

TEST_F(CatHudTest, APressOnACatShowsTheInfoButtonAboveItFollowingTheCat) {
  Cat& cat = NewCat(1000018);
  game->RunFor(1.0);
  ASSERT_TRUE(Closed());
  Tap(OnScreen(cat));
  ASSERT_TRUE(Hud().activeInHierarchy());
  EXPECT_TRUE(Edit().hop->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Edit().hem->gameObject()->activeInHierarchy());
  EXPECT_EQ(Edit().hop->id, 1000018);
  Vector3 info = Edit().hop->transform().position();
  EXPECT_NEAR(info.x, At(cat).x, 1e-4f);
  EXPECT_GT(info.y, At(cat).y + 0.5f);

  // The cat walks on: the HUD keeps its place above it.
  Vector3 offset = info - At(cat);
  cat.transform().SetPosition(At(cat) + Vector3{1.5f, 0.75f, 0.0f});
  game->Frame();
  Vector3 moved = Edit().hop->transform().position() - At(cat);
  EXPECT_NEAR(moved.x, offset.x, 1e-4f);
  EXPECT_NEAR(moved.y, offset.y, 1e-4f);

  // A press on the garden elsewhere closes it.
  Tap(Camera::main->WorldToScreenPoint(At(cat) + Vector3{-3.0f, 2.5f, 0.0f}).xy());
  EXPECT_TRUE(Closed());
}

TEST_F(CatHudTest, TheInfoButtonOpensTheCatsInfoAndClosesTheHud) {
  Cat& cat = NewCat(1000020);
  game->RunFor(1.0);
  Tap(OnScreen(cat));
  ASSERT_TRUE(Hud().activeInHierarchy());
  ASSERT_TRUE(ControlManager_Unified::instance->controllable);
  double gold = Item(kGold);
  Tap(ScreenOf(*Edit().hop));
  EXPECT_TRUE(Closed());
  // The info popup took the garden's controls, and a press on the button
  // pays nothing.
  EXPECT_FALSE(ControlManager_Unified::instance->controllable);
  EXPECT_DOUBLE_EQ(Item(kGold), gold);
}

TEST_F(CatHudTest, PressingAnotherCatMovesTheHudOverIt) {
  Cat& first = NewCat(1000018);
  Cat& second = NewCat(1000020);
  game->RunFor(1.0);
  Tap(OnScreen(first));
  // Both stand on the same spot of the lake: the first steps aside.
  first.transform().SetPosition(At(first) + Vector3{-4.0f, 0.0f, 0.0f});
  Tap(OnScreen(second));
  ASSERT_TRUE(Hud().activeInHierarchy());
  EXPECT_EQ(Edit().hop->id, 1000020);
  EXPECT_NEAR(Edit().hop->transform().position().x, At(second).x, 1e-4f);
  EXPECT_EQ(Hud().parent()->GetComponent<CatKeepTouch>(), second.gameObject()->GetComponentInChildren<CatKeepTouch>());
}

TEST_F(CatPressTest, ADragThatStartsOnACatPansTheGarden) {
  Cat& cat = NewCat(1000025);
  game->RunFor(1.0);
  Vector2 from = OnScreen(cat);
  Vector3 camera = Camera::main->transform().position();
  Vector2 world = Camera::main->ScreenToWorldPoint(Vector3(from)).xy();
  Press(from);
  for (int i = 1; i <= 8; ++i) {
    Input::PointerMove(0, from + Vector2{6.0f * float(i), -4.0f * float(i)});
    Step();
  }
  Vector2 to = from + Vector2{48.0f, -32.0f};
  Vector2 under = Camera::main->ScreenToWorldPoint(Vector3(to)).xy();
  EXPECT_NEAR(under.x, world.x, 1e-3f);
  EXPECT_NEAR(under.y, world.y, 1e-3f);
  EXPECT_NE(Camera::main->transform().position(), camera);
  Release(to);
  // The pan ended with the release: the next drag on a cat, during the
  // tutorial (where a press on a cat sets no start point), pans from its
  // own press.
  UIManager::instance->tutorialEnded = false;
  OnScreen(cat);
  Camera::main->transform().SetPosition({-1.5f, -4.0f, -10.0f});
  from = Camera::main->WorldToScreenPoint(At(cat) + Vector3{0.4f, 0.7f, 0.0f}).xy();
  world = Camera::main->ScreenToWorldPoint(Vector3(from)).xy();
  Press(from);
  for (int i = 1; i <= 8; ++i) {
    Input::PointerMove(0, from + Vector2{-5.0f * float(i), -5.0f * float(i)});
    Step();
  }
  to = from + Vector2{-40.0f, -40.0f};
  under = Camera::main->ScreenToWorldPoint(Vector3(to)).xy();
  EXPECT_NEAR(under.x, world.x, 1e-3f);
  EXPECT_NEAR(under.y, world.y, 1e-3f);
  Release(to);
}

}  // namespace
