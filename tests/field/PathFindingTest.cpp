#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/DataManager.h"
#include "field/cats/CatWalker.h"
#include "field/grid/Grid.h"
#include "field/grid/PathFinding.h"
#include "platform/MemoryDisk.h"
#include "platform/SceneFixture.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"

namespace {

constexpr int kBlockLayer = 8;

// Stands in for the cat: remembers what the walker asked of it.
class FakeCat : public Behaviour<FakeCat>, public CatWalker {
 public:
  std::vector<std::pair<CatActionStatus, double>> anims;  // with the time asked
  bool mirrored = false;

  // The time is stored with each request because the length of an idle is measured from the moment
  // it was asked for, not from when the test notices it.
  void RollAnim(CatActionStatus animType) override { anims.push_back({animType, Time::timeAsDouble}); }
  void SetMirrored(bool m) override { mirrored = m; }

  std::vector<CatActionStatus> Statuses() const {
    std::vector<CatActionStatus> out;
    for (auto& a : anims) out.push_back(a.first);
    return out;
  }
};

using Statuses = std::vector<CatActionStatus>;
constexpr CatActionStatus kWalk = CatActionStatus::Walk;
constexpr CatActionStatus kIdle = CatActionStatus::Idle;

// A 10 x 10 garden whose cell (x, y) has its centre at (x - 4.5, y - 4.5).
class Walker : public SceneTest {
 protected:
  Grid* grid = nullptr;
  PathFinding* walker = nullptr;
  FakeCat* cat = nullptr;
  GameObject* catObject = nullptr;
  GameObject* target = nullptr;

  // The fixed seed makes the random idle lengths and target jumps the same on every run. The layer
  // must be named before MakeGarden asks for its mask.
  void SetUp() override {
    SceneTest::SetUp();
    LayerMask::SetLayerName(kBlockLayer, "Block");
    Random::InitState(11);
  }

  static Vector3 Centre(int x, int y) { return {float(x) - 4.5f, float(y) - 4.5f, 0.0f}; }

  // The order matters. Blocks come before CreateGrid, which works out what is walkable, and the
  // target is put on the cat before the walker is added, so that the walker begins with nothing to
  // do. The frames at the end let the new components start before a test moves the target.
  void MakeGarden(const std::vector<std::pair<int, int>>& blocked, Vector3 catAt) {
    GameObject* cats = GameObject::Create("cats");
    // The corner lies 5 * 1.024 = 5.12 left of and 5 * 1.08 = 5.4 below the object, so this offset
    // brings it to (-5, -5) and the centres fall where Centre puts them.
    cats->transform.localPosition = {0.12f, 0.4f, 0};  // puts the grid's corner at (-5, -5)
    grid = cats->AddComponent<Grid>();
    grid->gridWorldSize = {10, 10};
    grid->nodeRadius = 0.5f;
    grid->OBSTACLE = LayerMask::GetMask({"Block"});
    for (auto [x, y] : blocked) {
      GameObject* block = GameObject::Create("block");
      block->layer = kBlockLayer;
      block->tag = "Block";
      block->transform.localPosition = Centre(x, y);
      block->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
    }
    grid->CreateGrid();
    GameObject* root = GameObject::Create("1000001", cats);
    catObject = GameObject::Create("cat", root);
    // Set in world space, because the parents carry the grid object's offset, which a local
    // position would add on top.
    catObject->transform.SetPosition({catAt.x, catAt.y, -1});
    target = GameObject::Create("target");
    target->transform.localPosition = catObject->transform.position();
    cat = catObject->AddComponent<FakeCat>();
    walker = catObject->AddComponent<PathFinding>();
    walker->target = &target->transform;
    Frames(3);
  }

  // The depth stays at the -1 that the target starts with, so a move changes x and y only.
  void MoveTarget(Vector3 to) { target->transform.localPosition = {to.x, to.y, -1}; }
  Vector3 CatAt() const { return catObject->transform.position(); }
};

void ExpectAt(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(Walker, WalksToTheCentreOfTheTargetsCellThenIdlesAndMovesTheTarget) {
  MakeGarden({{2, 2}}, Centre(1, 1) + Vector3{0, 0, -1});
  EXPECT_TRUE(cat->anims.empty()) << "a target resting on the cat starts nothing";
  ExpectAt(CatAt(), Centre(1, 1) + Vector3{0, 0, -1}, "before");

  // The target stands off the centre of its cell, yet the cat must stop on the centre. Its depth
  // goes from -1 to 0 as well, since the waypoints are node positions and those lie at z 0.
  MoveTarget(Centre(4, 3) + Vector3{0.1f, 0.1f, 0});
  Scene::Current().RunFor(4.0f);
  ExpectAt(CatAt(), Centre(4, 3), "on the cell centre, at depth 0");
  EXPECT_EQ(cat->Statuses(), (Statuses{kWalk, kIdle}));
  EXPECT_TRUE(walker->wayQueue.empty());

  // One owned cat: the idle lasts 5 to 5.5 s, then the target jumps.
  double idleAt = cat->anims.back().second;
  // Waits until the walker itself moves the target, which marks the end of the idle. The time
  // limit in the loop keeps a walker that never does so from hanging the test.
  Vector3 before = target->transform.position();
  while (target->transform.position() == before && Time::timeAsDouble < idleAt + 7) Frame();
  double idled = Time::timeAsDouble - idleAt;
  EXPECT_GE(idled, 5.0 - 1e-6);
  // The jump is only seen once a frame has ended. A frame is 0.025 s, so 0.03 allows for one; the
  // lower bound only forgives rounding.
  EXPECT_LE(idled, 5.5 + 0.03);
  Vector3 jump = target->transform.position();
  EXPECT_EQ(jump.x, std::trunc(jump.x));
  // The range fits the garden's full 38 x 32 grid and not the 10 x 10 one used here, so the target
  // may well land outside the cells of this test.
  EXPECT_GE(jump.x, -19);
  EXPECT_LE(jump.x, 18);
  EXPECT_GE(jump.y, -16);
  EXPECT_LE(jump.y, 15);
  EXPECT_EQ(jump.z, -1);
  Frames(3);
  EXPECT_EQ(cat->Statuses().back(), kWalk) << "the moved target starts the next walk";
}

TEST_F(Walker, IdlesGrowWithTheNumberOfOwnedCats) {
  // The player's cat records, placed or not, count; a disk in memory keeps
  // the data manager off the real one.
  MemoryDisk disk;
  DataManager::fileSystem = &disk;
  // The data folder and the file system are shared by the whole program, so the old folder is kept
  // and both are put back at the end.
  std::string folder = Device::DataFolder();
  Device::SetDataFolder("/memory");
  struct Case {
    int cats;
    double lo, hi;
  };
  const Case cases[] = {{1, 5.0, 5.5}, {2, 6.0, 10.0}, {10, 10.0, 50.0}};
  for (const Case& c : cases) {
    double shortest = 1e9, longest = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      // Each seed starts from an empty scene, so the new data manager holds exactly the number of
      // cats in this case and none from the round before.
      Scene::Current().Clear();
      DataManager* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
      for (int k = 0; k < c.cats; ++k)
        data->uCatData.Add(std::make_shared<UserCatData>(1000000 + k, 1, 0, k % 2 == 0, 0.0));
      MakeGarden({}, Centre(5, 5));
      // Seeded after MakeGarden, which runs frames of its own, so that the idle is drawn from this
      // seed's sequence.
      Random::InitState(seed);
      // With the target in the cat's own cell there is nothing to walk, so the idle begins within
      // the four frames and no walking time gets into the measurement.
      MoveTarget(Centre(5, 5) + Vector3{0.05f, 0.05f, 0});  // same cell: idles at once
      Frames(4);
      ASSERT_EQ(cat->Statuses(), (Statuses{kWalk, kIdle})) << c.cats;
      double idleAt = cat->anims.back().second;
      Vector3 before = target->transform.position();
      while (target->transform.position() == before && Time::timeAsDouble < idleAt + c.hi + 1) Frame();
      double idled = Time::timeAsDouble - idleAt;
      EXPECT_GE(idled, c.lo - 1e-6) << c.cats << " cats, seed " << seed;
      EXPECT_LE(idled, c.hi + 0.03) << c.cats << " cats, seed " << seed;
      shortest = std::min(shortest, idled);
      longest = std::max(longest, idled);
    }
    // Six seeds must spread over more than a tenth of the range, which is 4 s for ten cats and
    // 0.05 s for one. A constant idle inside the limits would fail here.
    EXPECT_GT(longest - shortest, (c.hi - c.lo) / 10) << c.cats << " cats: idles vary";
  }
  // The last round's data manager is still in the scene and the disk is a local variable, so the
  // scene is emptied before the disk is taken away.
  Scene::Current().Clear();
  DataManager::fileSystem = nullptr;
  Device::SetDataFolder(folder);
}

TEST_F(Walker, MovingTheTargetDuringAWalkSearchesAnewFromWhereTheCatIs) {
  MakeGarden({}, Centre(0, 0));
  // The first target lies far to the right and the second one up and to the left, so any leftover
  // waypoints of the first walk would show as a larger x.
  MoveTarget(Centre(9, 0) + Vector3{0.1f, 0.1f, 0});
  Scene::Current().RunFor(1.2f);
  float reached = CatAt().x;
  EXPECT_GT(reached, Centre(1, 0).x) << "under way";
  MoveTarget(Centre(2, 9) + Vector3{0.1f, 0.1f, 0});
  float farthest = reached;
  for (int i = 0; i < 320; ++i) {  // 8 s: there, and still idling
    Frame();
    farthest = std::max(farthest, CatAt().x);
  }
  ExpectAt(CatAt(), Centre(2, 9), "at the new target");
  EXPECT_LT(farthest, Centre(5, 0).x) << "the rest of the first walk was dropped";
  // There is one idle for two walks: the interrupted walk ends without asking for one.
  EXPECT_EQ(cat->Statuses(), (Statuses{kWalk, kWalk, kIdle}));
}

TEST_F(Walker, ABlockedEnclosedOrOwnCellTargetNeverMovesTheCat) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> blocked;
    Vector3 targetAt;
  };
  // The enclosed target sits in the grid's corner, where three blocks close off all its
  // neighbours. In each case the cat still asks for the walk and then the idle, so a failed search
  // ends like an arrival and the walker is not left stuck.
  const Case cases[] = {
      {"blocked", {{5, 5}}, Centre(5, 5) + Vector3{0.1f, 0.1f, 0}},
      {"enclosed", {{8, 8}, {8, 9}, {9, 8}}, Centre(9, 9) + Vector3{0.1f, 0.1f, 0}},
      {"own cell", {}, Centre(1, 1) + Vector3{0.12f, 0.1f, 0}},
  };
  for (const Case& c : cases) {
    Scene::Current().Clear();
    Vector3 start = Centre(1, 1) + Vector3{0.07f, 0.03f, 0};  // off the centre: no step towards it either
    MakeGarden(c.blocked, start);
    // Read back because MakeGarden puts the cat at depth -1, and the comparison below is exact in
    // all three coordinates.
    start = CatAt();
    MoveTarget(c.targetAt);
    // Shorter than the shortest idle of 5 s, so the walker has not yet moved the target and
    // started another walk.
    Scene::Current().RunFor(3.0f);
    EXPECT_EQ(CatAt(), start) << c.name;
    EXPECT_TRUE(walker->wayQueue.empty()) << c.name;
    EXPECT_EQ(cat->Statuses(), (Statuses{kWalk, kIdle})) << c.name;
  }
}

TEST_F(Walker, TheCatFacesTheWayItWalks) {
  MakeGarden({}, Centre(2, 2));
  MoveTarget(Centre(6, 2));
  Scene::Current().RunFor(0.5f);
  EXPECT_TRUE(cat->mirrored) << "walking right";
  // By now the cat has covered the four cells and is idling, and it must keep the side it last
  // faced.
  Scene::Current().RunFor(3.0f);
  EXPECT_TRUE(cat->mirrored) << "standing still changes nothing";
  MoveTarget(Centre(1, 2));
  Scene::Current().RunFor(0.5f);
  EXPECT_FALSE(cat->mirrored) << "walking left";
}

TEST_F(Walker, HidingTheCatStopsItsWalkUntilTheTargetMovesAgain) {
  MakeGarden({}, Centre(0, 0));
  MoveTarget(Centre(9, 9));
  Scene::Current().RunFor(1.0f);
  // Hiding the parent makes the cat inactive too, which stops its running routines. The waypoints
  // not yet reached must not be taken up again when it is shown.
  catObject->parent()->SetActive(false);
  Vector3 stopped = CatAt();
  Scene::Current().RunFor(1.0f);
  catObject->parent()->SetActive(true);
  Scene::Current().RunFor(2.0f);
  EXPECT_EQ(CatAt(), stopped) << "showing resumes nothing";
  // One cell away from the old target on purpose: the walker reacts to a change of position, so
  // setting the same place again would start nothing.
  MoveTarget(Centre(9, 8));
  Scene::Current().RunFor(8.0f);  // there, and not yet done idling
  ExpectAt(CatAt(), Centre(9, 8), "walks again once the target moves");
}

}  // namespace
