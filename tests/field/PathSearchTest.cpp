/*
 * Compares the walker's path search with a plain reference search, first on small grids worked out
 * by hand and then on many random ones. Both leave parent links and costs on the grid's nodes, and
 * Run turns the links into a list of cells. The nodes keep those costs between searches, so the
 * tests deliberately run searches over values left from earlier ones. Equal length is not enough:
 * the two must choose the same cells in the same order.
 */
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "field/ReferencePathSearch.h"
#include "field/grid/Grid.h"
#include "field/grid/PathFinding.h"
#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

class PathSearch : public SceneTest {
 protected:
  // With a radius of 0.5 the diameter is 1, so the counts equal w and h. The scene holds no
  // colliders, so every cell starts walkable and tests block cells by writing to the nodes.
  static Grid* MakeGrid(int w, int h) {
    Grid* grid = GameObject::Create("cats")->AddComponent<Grid>();
    grid->gridWorldSize = {float(w), float(h)};
    grid->nodeRadius = 0.5f;
    grid->CreateGrid();
    return grid;
  }

  // Runs a search and gives the cells of the retraced path; nullopt-like
  // {false, {}} when there is none.
  template <class SearchFn>
  static std::pair<bool, Cells> Run(SearchFn search, Grid& grid, std::pair<int, int> from, std::pair<int, int> to) {
    Node& start = *grid.GetNode(from.first, from.second);
    Node& goal = *grid.GetNode(to.first, to.second);
    // The path may only be retraced after a search that succeeded, since the parent links could
    // otherwise be left from an earlier one. The cells run from the first step after the start up
    // to the goal, so a search from a cell to itself succeeds with an empty list.
    if (!search(grid, start, goal)) return {false, {}};
    Cells cells;
    for (Node* n : PathFinding::RetracePath(start, goal)) cells.push_back({n->gridX, n->gridY});
    return {true, cells};
  }
};

std::string Describe(const Cells& cells) {
  std::string s;
  for (auto [x, y] : cells) s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return s;
}

TEST_F(PathSearch, ThreeByThreeSearchesBreakTiesByTheLowerEstimate) {
  struct Case {
    const char* name;
    std::pair<int, int> from, to;
    Cells blocked;
    bool found;
    Cells path;
    int cost;
  };
  // Costs add 10 for a straight step and 14 for a diagonal one: around the wall that is 10 + 14 +
  // 14 + 10 = 48. A diagonal may pass between two blocked cells. The start is never tested for
  // being walkable, so a cat whose own cell has been built over can still get out.
  const Case cases[] = {
      {"two diagonal steps", {0, 0}, {2, 2}, {}, true, {{1, 1}, {2, 2}}, 28},
      // (1,0) and (1,1) both have f 24; (1,1) has the lower h, 10 against 14.
      {"f tie goes to the lower h", {0, 0}, {2, 1}, {}, true, {{1, 1}, {2, 1}}, 24},
      {"same cell", {1, 1}, {1, 1}, {}, true, {}, 0},
      {"diagonal past blocked corners", {0, 0}, {1, 1}, {{0, 1}, {1, 0}}, true, {{1, 1}}, 14},
      {"around a wall", {0, 0}, {2, 0}, {{1, 0}, {1, 1}}, true, {{0, 1}, {1, 2}, {2, 1}, {2, 0}}, 48},
      {"blocked target", {0, 0}, {2, 2}, {{2, 2}}, false, {}, 0},
      {"enclosed target", {0, 0}, {2, 2}, {{1, 1}, {1, 2}, {2, 1}}, false, {}, 0},
      {"blocked start still leaves", {0, 0}, {0, 2}, {{0, 0}}, true, {{0, 1}, {0, 2}}, 20},
  };
  for (const Case& c : cases) {
    // The reference runs through the same table, so the hand-made answers also vouch for the
    // search that the random test relies on.
    for (int reference = 0; reference < 2; ++reference) {
      Scene::Current().Clear();
      Grid* grid = MakeGrid(3, 3);
      for (auto [x, y] : c.blocked) grid->GetNode(x, y)->walkable = false;
      Node& start = *grid->GetNode(c.from.first, c.from.second);
      // A search does not reset the start's cost. Since the same 1000 is in every sum, no
      // comparison changes, and it is taken off again when the goal's cost is checked.
      start.gCost = 1000;  // left over from an earlier search: shifts every cost alike
      auto result =
          reference ? Run(ReferenceSearch, *grid, c.from, c.to) : Run(PathFinding::Search, *grid, c.from, c.to);
      std::string who = std::string(c.name) + (reference ? " (reference)" : "");
      EXPECT_EQ(result.first, c.found) << who;
      EXPECT_EQ(result.second, c.path) << who << ": " << Describe(result.second);
      if (c.found) {
        EXPECT_EQ(grid->GetNode(c.to.first, c.to.second)->gCost - 1000, c.cost) << who;
      }
    }
  }
}

TEST_F(PathSearch, WaypointsAreTheCentresOfEveryNodeAfterTheStart) {
  Grid* grid = MakeGrid(4, 1);
  Node& start = *grid->GetNode(0, 0);
  Node& goal = *grid->GetNode(3, 0);
  ASSERT_TRUE(PathFinding::Search(*grid, start, goal));
  std::vector<Vector3> points = PathFinding::SimplifyPath(PathFinding::RetracePath(start, goal));
  ASSERT_EQ(points.size(), 3u) << "straight runs are not merged";
  // Point i belongs to column i + 1, because the start's own centre is not a waypoint.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(points[i], grid->GetNode(i + 1, 0)->worldPosition);
}

TEST_F(PathSearch, GetDistanceCountsDiagonalsAs14AndStraightStepsAs10) {
  Grid* grid = MakeGrid(6, 6);
  struct Case {
    int ax, ay, bx, by, d;
  };
  // The shorter side is walked diagonally and the rest straight. From (0, 0) to (5, 2) that is 2 *
  // 14 + 3 * 10 = 58, and from (4, 5) to (1, 0) it is 3 * 14 + 2 * 10 = 62.
  const Case cases[] = {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 10}, {0, 0, 1, 1, 14}, {0, 0, 5, 2, 58}, {4, 5, 1, 0, 62}};
  for (const Case& c : cases) {
    EXPECT_EQ(PathFinding::GetDistance(*grid->GetNode(c.ax, c.ay), *grid->GetNode(c.bx, c.by)), c.d);
    // The same pair the other way round, since the distance must not depend on the direction.
    EXPECT_EQ(PathFinding::GetDistance(*grid->GetNode(c.bx, c.by), *grid->GetNode(c.ax, c.ay)), c.d);
  }
}

// The walker's search against the plain open list on random grids: the same
// answer and the same nodes in the same order, every time. The two take turns
// going first, so each also runs over the costs the other left behind.
TEST_F(PathSearch, PicksExactlyTheNodesOfThePlainOpenList) {
  int searches = 0, found = 0, longPaths = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Scene::Current().Clear();
    // The generator is seeded with the loop counter, so the seed and query number in a failure
    // message are enough to build the same grid again.
    std::mt19937 rng(seed);
    // Sizes run from 1 x 1 up to 40 x 30, so single rows and columns, where cells have few
    // neighbours, come up as well.
    int w = 1 + int(rng() % 40), h = 1 + int(rng() % 30);
    Grid* grid = MakeGrid(w, h);
    ASSERT_EQ(grid->MaxSize(), w * h);
    float density = float(rng() % 45) / 100.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Between 0 and 44 percent of the cells are blocked. At a density of 0 none are, since the
    // drawn number is never below 0.
    for (Node& n : grid->grid) n.walkable = unit(rng) >= density;
    // Some straight walls with gaps, like footprints in a row.
    for (int wall = 0; wall < int(rng() % 4); ++wall) {
      // A wall fills one column, but each of its cells is left as it was with a chance of one in
      // six, which makes the gaps.
      int x = int(rng() % unsigned(w));
      for (int y = 0; y < h; ++y)
        if (rng() % 6) grid->GetNode(x, y)->walkable = false;
    }
    for (int q = 0; q < 40; ++q) {
      // The ends are not checked for being walkable, so blocked starts and blocked or unreachable
      // targets are compared too.
      std::pair<int, int> from{int(rng() % unsigned(w)), int(rng() % unsigned(h))};
      std::pair<int, int> to{int(rng() % unsigned(w)), int(rng() % unsigned(h))};
      // Six of the forty queries on each grid ask for a path from a cell to itself.
      if (q % 7 == 0) to = from;
      auto fastFirst = q % 2 == 0;
      std::pair<bool, Cells> fast, plain;
      if (fastFirst) fast = Run(PathFinding::Search, *grid, from, to);
      plain = Run(ReferenceSearch, *grid, from, to);
      if (!fastFirst) fast = Run(PathFinding::Search, *grid, from, to);
      ++searches;
      found += plain.first;
      longPaths += plain.second.size() > 2;
      // Stops at the first difference, before later searches write over the grid's costs.
      ASSERT_EQ(fast.first, plain.first) << "seed " << seed << " query " << q;
      ASSERT_EQ(fast.second, plain.second) << "seed " << seed << " query " << q << "\n fast  " << Describe(fast.second)
                                           << "\n plain " << Describe(plain.second);
    }
  }
  // 60 grids with 40 queries each.
  EXPECT_EQ(searches, 2400);
  EXPECT_GT(found, 1000) << "most queries should find a path, or the comparison proves little";
  EXPECT_LT(found, searches) << "some should fail";
  // A path of one or two cells leaves little room for the searches to differ, so a good share must
  // be longer than that.
  EXPECT_GT(longPaths, 500);
}

}  // namespace
