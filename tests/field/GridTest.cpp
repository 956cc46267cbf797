/*
 * Builds grids in an empty test scene and checks how many cells they get, where the cells lie,
 * which cell a world point maps to, what order neighbours come in and which cells colliders block.
 * MakeGrid sets a grid up the way the tests need it, while Cell and Box lay down the colliders it
 * has to notice. Walkability is worked out when CreateGrid runs, so obstacles have to be in place
 * before that call, or the grid has to be rebuilt afterwards.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "field/grid/Grid.h"
#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace {

constexpr int kBlockLayer = 8;

class GridTest : public SceneTest {
 protected:
  // The layer needs its name before any test calls MakeGrid, because the obstacle mask there is
  // looked up by the name "Block".
  void SetUp() override {
    SceneTest::SetUp();
    LayerMask::SetLayerName(kBlockLayer, "Block");
  }

  // The size, radius and mask must be set before CreateGrid, which reads them. The object has no
  // parent, so its local position is also its world position. Each call adds another object to the
  // current scene, so tests that build several grids clear the scene in between.
  static Grid* MakeGrid(Vector3 at, Vector2 size, float radius) {
    GameObject* cats = GameObject::Create("cats");
    cats->transform.localPosition = at;
    Grid* grid = cats->AddComponent<Grid>();
    grid->gridWorldSize = size;
    grid->nodeRadius = radius;
    grid->OBSTACLE = LayerMask::GetMask({"Block"});
    grid->CreateGrid();
    return grid;
  }

  // A footprint cell as buildings lay them: a capsule on the cell diamond.
  static CapsuleCollider2D* Cell(GameObject* footprint, int i, int j) {
    GameObject* cell = GameObject::Create("cell", footprint);
    cell->tag = "Block";
    cell->layer = kBlockLayer;
    // Steps in i go up and to the left, steps in j up and to the right: cell (0, 1) lies at
    // (1.024, 0.54), cell (1, 0) at (-1.024, 0.54) and cell (1, 1) at (0, 1.08).
    cell->transform.localPosition = {(j - i) * 1.024f, (j + i) * 0.54f, 0.0f};
    auto* col = cell->AddComponent<CapsuleCollider2D>();
    col->direction = CapsuleDirection2D::Horizontal;
    col->size = {2.048f, 1.08f};
    return col;
  }

  // At 0.8 a side, a box centred on a node blocks that node alone: the next centre is 1 away, so
  // 0.6 from the box's edge, beyond the 0.5 radius of a cell's circle.
  static BoxCollider2D* Box(Vector2 at, int layer = kBlockLayer) {
    GameObject* go = GameObject::Create("box");
    go->layer = layer;
    go->transform.localPosition = {at.x, at.y, 0.0f};
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {0.8f, 0.8f};
    return box;
  }

  static std::pair<int, int> Cell(const Node* n) { return {n->gridX, n->gridY}; }
};

TEST_F(GridTest, CellCountsRoundToTheNearestEvenOnHalves) {
  struct Case {
    Vector2 size;
    float radius;
    int x, y;
  };
  // Each count is the size divided by the node diameter, rounded: 4.4 / 2 = 2.2 and 4.6 / 2 = 2.3
  // both give 2. A radius of zero has to give an empty grid instead of a division by zero.
  const Case cases[] = {
      {{36, 28}, 0.5f, 36, 28},   {{5, 7}, 1.0f, 2, 4},  // 2.5 and 3.5
      {{4.4f, 4.6f}, 1.0f, 2, 2}, {{3, 1}, 0.5f, 3, 1}, {{0, 0}, 0.5f, 0, 0}, {{10, 10}, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    Scene::Current().Clear();
    Grid* grid = MakeGrid({}, c.size, c.radius);
    EXPECT_EQ(grid->gridSizeX, c.x) << c.size.x << " / " << 2 * c.radius;
    EXPECT_EQ(grid->gridSizeY, c.y) << c.size.y << " / " << 2 * c.radius;
    EXPECT_EQ(grid->MaxSize(), c.x * c.y);
    EXPECT_FLOAT_EQ(grid->nodeDiameter, 2 * c.radius);
  }
}

// Half the cell count is multiplied by 1.024 across and 1.08 up to find the corner, but the cells
// then follow at steps of 1. Node (0, 0) is thus centred on (-1.572, 0.34), and the whole block of
// cells sits a little left of and below the object. The object's depth of -5 is not passed on:
// nodes lie at z 0.
TEST_F(GridTest, TheCornerIsPushedOutByTheCellFactorsButCellsAreOneDiameterApart) {
  Grid* grid = MakeGrid({1, 2, -5}, {6, 4}, 0.5f);
  ASSERT_EQ(grid->MaxSize(), 24);
  // Bottom-left corner: (1 - 3 * 1.024, 2 - 2 * 1.08).
  const float left = 1 - 3.072f, bottom = 2 - 2.16f;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 4; ++y) {
      const Node* n = grid->GetNode(x, y);
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(Cell(n), std::make_pair(x, y));
      EXPECT_NEAR(n->worldPosition.x, left + x + 0.5f, 1e-5f);
      EXPECT_NEAR(n->worldPosition.y, bottom + y + 0.5f, 1e-5f);
      EXPECT_EQ(n->worldPosition.z, 0.0f);
      EXPECT_TRUE(n->walkable);
      EXPECT_EQ(n->gCost, 0);
      EXPECT_EQ(n->parent, nullptr);
    }
  // One past the last column and one below the first row both give null, so callers can probe
  // beyond the border without checking the range first.
  EXPECT_EQ(grid->GetNode(6, 0), nullptr);
  EXPECT_EQ(grid->GetNode(0, -1), nullptr);
}

// The point becomes a fraction of the world size, 0 at minus half and 1 at plus half, clamped to
// that range. The fraction is then multiplied by the cell count less one and rounded. This does
// not agree with where the nodes stand, which is what NodeContaining is for.
TEST_F(GridTest, NodeFromWorldPointClampsAndRoundsHalvesToEven) {
  // 5 x 4 cells; the lookup ignores where the grid object stands.
  Grid* grid = MakeGrid({100, -50, 0}, {5, 4}, 0.5f);
  struct Case {
    Vector2 point;
    int x, y;
  };
  const Case cases[] = {
      {{0, 0}, 2, 2},                              // 4 * 0.5 = 2, 3 * 0.5 = 1.5 -> 2
      {{-0.625f, 0}, 2, 2},                        // 4 * 0.375 = 1.5 -> 2
      {{0.625f, 0}, 2, 2},                         // 4 * 0.625 = 2.5 -> 2
      {{-2.5f, -2}, 0, 0},                         // the corners
      {{2.5f, 2}, 4, 3},     {{-100, 100}, 0, 3},  // outside: the border
      {{1e9f, -1e9f}, 4, 0}, {{100, -50}, 4, 0},   // the grid object's own place is no centre
  };
  for (const Case& c : cases) {
    Node* n = grid->NodeFromWorldPoint(c.point);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(Cell(n), std::make_pair(c.x, c.y)) << c.point.x << ", " << c.point.y;
  }
  Scene::Current().Clear();
  EXPECT_EQ(MakeGrid({}, {0, 0}, 0.5f)->NodeFromWorldPoint({0, 0}), nullptr) << "no cells, no node";
}

// This lookup measures from the grid's real corner, so it undoes the placement of the nodes
// exactly. For (0, 0) that is 19.456 and 17.28 cells from the corner, hence cell (19, 17), where
// NodeFromWorldPoint would round 18.5 and 15.5 to (18, 16).
TEST_F(GridTest, NodeContainingIsTheCellThePointLiesIn) {
  // The garden's grid: 38 x 32 cells of 1 x 1, the corner at (-19.456, -17.28).
  Grid* grid = MakeGrid({}, {38, 32}, 0.5f);
  for (const Node& node : grid->grid) {
    // Offsets of 0.49 stay just inside a cell that reaches 0.5 from its centre, so a lookup
    // shifted by a small amount fails here.
    for (Vector2 d : {Vector2{0, 0}, Vector2{-0.49f, -0.49f}, Vector2{0.49f, 0.49f}, Vector2{0.3f, -0.2f}}) {
      Vector2 p = node.worldPosition.xy() + d;
      Node* found = grid->NodeContaining(p);
      ASSERT_NE(found, nullptr);
      ASSERT_EQ(Cell(found), Cell(&node)) << p.x << ", " << p.y;
    }
  }
  struct Case {
    Vector2 point;
    int x, y;
  };
  const Case cases[] = {
      {{0, 0}, 19, 17},    // the cell around (0.044, -0.28)
      {{-30, -30}, 0, 0},  // outside: the nearest border cell
      {{30, 30}, 37, 31},
      {{18.9f, -3}, 37, 14},
  };
  for (const Case& c : cases) EXPECT_EQ(Cell(grid->NodeContaining(c.point)), std::make_pair(c.x, c.y)) << c.point.x;
  Scene::Current().Clear();
  EXPECT_EQ(MakeGrid({}, {0, 0}, 0.5f)->NodeContaining({0, 0}), nullptr);
}

// The vectors are compared in order, so the sequence is fixed as well as the set: x rises slowest,
// y fastest, the cell itself is left out and places off the grid are skipped. A corner has three
// neighbours and an edge cell five.
TEST_F(GridTest, NeighboursComeColumnByColumnFromBelow) {
  Grid* grid = MakeGrid({}, {3, 3}, 0.5f);
  using Cells = std::vector<std::pair<int, int>>;
  auto around = [&](int x, int y) {
    Cells out;
    for (Node* n : grid->GetNeighbours(*grid->GetNode(x, y))) out.push_back(Cell(n));
    return out;
  };
  EXPECT_EQ(around(1, 1), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(around(0, 0), (Cells{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(around(2, 1), (Cells{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}}));
}

// Node centres are at (x - 4.62, y - 4.9) on this grid: corner (-5.12, -5.4).
TEST_F(GridTest, BlockCollidersOnTheObstacleLayersBlockTheCellsTheyOverlap) {
  GameObject* building = GameObject::Create("building");
  // The capsules are children of the footprint, so their world places are this position plus the
  // offsets from Cell: (-1.3, -2.2), (-0.276, -1.66), (-2.324, -1.66) and (-1.3, -1.12).
  building->transform.localPosition = {-1.3f, -2.2f, 0};
  GameObject* footprint = GameObject::Create("footprint", building);
  std::vector<CapsuleCollider2D*> cells;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) cells.push_back(Cell(footprint, i, j));
  Box({0.38f, 3.1f}, 0);                   // node (5, 8), on the default layer
  Box({-3.62f, 3.1f})->SetEnabled(false);  // node (1, 8), switched off
  BoxCollider2D* moved = Box({30, 30});
  // No frame runs between this move and CreateGrid, so the overlap test has to use the current
  // transform and not a position stored when the collider was added.
  moved->transform().localPosition = {2.38f, -3.9f, 0};  // node (7, 1), moved this frame

  Grid* grid = MakeGrid({}, {10, 10}, 0.5f);
  ASSERT_EQ(grid->MaxSize(), 100);

  // A cell is blocked when its circle meets a footprint capsule: the distance
  // from its centre to a capsule's spine is at most 0.5 + 0.54.
  auto nearFootprint = [&](Vector2 c) {
    float best = 1e9f;
    for (CapsuleCollider2D* cell : cells) {
      Vector3 at = cell->transform().position();
      // A horizontal capsule's spine reaches 1.024 - 0.54 = 0.484 to either side of its centre,
      // and dx is 0 above or below it. For node (3, 3) at (-1.62, -1.9) and the first capsule, dx
      // is 0 and dy 0.3, so the gap is 0.3 - 1.04 = -0.74: blocked.
      float dx = std::max(std::abs(c.x - at.x) - (1.024f - 0.54f), 0.0f), dy = c.y - at.y;
      best = std::min(best, std::sqrt(dx * dx + dy * dy) - 1.04f);
    }
    return best;
  };
  int blocked = 0;
  for (const Node& n : grid->grid) {
    float gap = nearFootprint({n.worldPosition.x, n.worldPosition.y});
    if (std::abs(gap) < 1e-3f) continue;  // grazing: too close to call
    // Node (7, 1) is far from the footprint but lies under the moved box. The other two boxes get
    // no such exception, so the loop fails if either of them blocks its node.
    bool expectFree = gap > 0 && Cell(&n) != std::make_pair(7, 1);
    EXPECT_EQ(n.walkable, expectFree) << n.gridX << ", " << n.gridY;
    blocked += !n.walkable;
  }
  // Guards against a loop that passes because nothing was blocked. The count includes node (7, 1).
  EXPECT_GT(blocked, 8) << "a 2 x 2 footprint covers several cells";
  EXPECT_TRUE(grid->GetNode(5, 8)->walkable) << "other layers do not block";
  EXPECT_TRUE(grid->GetNode(1, 8)->walkable) << "disabled colliders do not block";
  EXPECT_FALSE(grid->GetNode(7, 1)->walkable) << "the grid sees where objects stand now";

  // Taking the building away frees its cells at the next rebuild.
  building->SetActive(false);
  grid->CreateGrid();
  for (const Node& n : grid->grid)
    EXPECT_EQ(n.walkable, Cell(&n) != std::make_pair(7, 1)) << n.gridX << ", " << n.gridY;
}

}  // namespace
