/*
 * Checks the walk grid and the path search against the garden's footprints. SolidCells collects
 * the cells of the buildings and larger pieces as diamonds; one test holds the centre of each grid
 * node against them, another samples the straight lines between the steps of random trips. The
 * grid's build count is checked too: one build by the start, one more for a later CreateGrid call.
 */
#include <cmath>
#include <vector>

#include "field/GardenFixture.h"
#include "field/grid/Block.h"
#include "field/grid/Footprint.h"
#include "field/grid/Grid.h"
#include "field/grid/PathFinding.h"
#include "platform/core/Random.h"
#include "startup/CSVLoader.h"

namespace {

// A footprint cell's diamond: 2 x 1.024 wide and 1.08 high around its centre.
struct Diamond {
  Vector2 centre;
  bool Contains(Vector2 p) const {
    float dx = std::fabs(p.x - centre.x) / Footprint::kCellHalfWidth;
    float dy = std::fabs(p.y - centre.y) / Footprint::kCellHalfHeight;
    // The two offsets are shares of the half width and half height, and may add up to 1: half of
    // each gives 0.5 + 0.5, a point on the edge, which still counts as inside.
    return dx + dy <= 1.0f;
  }
};

// Every cell of every footprint that stays solid in the garden.
std::vector<Diamond> SolidCells() {
  std::vector<Diamond> cells;
  for (auto& [id, object] : PlayManager::instance->dObjBuilding)
    for (Block* cell : object->GetComponent<Building>()->blocks) cells.push_back({cell->transform().position().xy()});
  for (auto& [id, object] : PlayManager::instance->dObjObject) {
    Object& piece = *object->GetComponent<Object>();
    // A 1 x 1 piece is left out, while a 2 x 1 hedge counts, as its longer side is 2.
    if (std::max(piece.sizeX, piece.sizeY) < 2) continue;
    for (Block* cell : piece.blocks) cells.push_back({cell->transform().position().xy()});
  }
  return cells;
}

TEST_F(GardenTest, NoWalkableCellOfTheWalkGridLiesOnAFootprint) {
  std::vector<Diamond> cells = SolidCells();
  // Pinned first, because an empty list would let the loop below pass without testing anything.
  ASSERT_EQ(cells.size(), 40u + 4 + 2 * 2) << "eleven buildings, a 2 x 2 tree and two 2 x 1 hedges";
  int blocked = 0;
  for (const Node& node : Grid::instance->grid) {
    bool onFootprint = false;
    for (const Diamond& d : cells) onFootprint = onFootprint || d.Contains(node.worldPosition.xy());
    EXPECT_TRUE(!onFootprint || !node.walkable) << node.worldPosition.x << "," << node.worldPosition.y;
    blocked += !node.walkable;
  }
  EXPECT_GT(blocked, int(cells.size()));
}

TEST_F(GardenTest, TheStartBuildsTheWalkGridOnceWithTheGardenComplete) {
  // Seventy-six pieces each close edit mode as they are placed.
  EXPECT_EQ(Grid::instance->builds, 1);
  Grid::instance->CreateGrid();
  EXPECT_EQ(Grid::instance->builds, 2) << "later changes rebuild it at once";
}

TEST_F(GardenTest, PathsBetweenAnyTwoPlacesGoAroundEveryFootprint) {
  Grid& grid = *Grid::instance;
  std::vector<Diamond> cells = SolidCells();
  std::vector<Node*> open;
  for (Node& node : grid.grid)
    if (node.walkable) open.push_back(&node);
  Random::InitState(11);
  int found = 0;
  for (int trip = 0; trip < 150; ++trip) {
    Node* from = open[std::size_t(Random::Range(0, int(open.size())))];
    Node* to = open[std::size_t(Random::Range(0, int(open.size())))];
    // A trip without a route is skipped and shows only in the count, which must reach 141 of the
    // 150.
    if (!PathFinding::Search(grid, *from, *to)) continue;
    ++found;
    Vector2 at = from->worldPosition.xy();
    for (Node* step : PathFinding::RetracePath(*from, *to)) {
      Vector2 next = step->worldPosition.xy();
      // The cat walks the straight line between cell centres.
      for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        // An eighth is exact in binary, so t reaches 1 and each leg is tested at nine points, both
        // ends included.
        Vector2 p = Lerp(at, next, t);
        for (const Diamond& d : cells)
          ASSERT_FALSE(d.Contains(p)) << "trip " << trip << " passes " << p.x << "," << p.y << " on the cell at "
                                      << d.centre.x << "," << d.centre.y;
      }
      at = next;
    }
  }
  EXPECT_GT(found, 140) << "the garden's open ground is one piece";
}

}  // namespace
