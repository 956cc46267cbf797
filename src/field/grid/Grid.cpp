/*
 * Samples the garden with one circle test per cell and keeps the results as a flat list of nodes.
 * Wake only works out the sizes; the nodes appear with the first CreateGrid that is not held.
 * Lookups by world point turn the point into a column and row and end in GetNode, which does the
 * bounds check.
 */
#include "field/grid/Grid.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace {

// Halfway values go to the even integer.
int RoundToInt(float v) { return int(std::nearbyint(v)); }

// Written so that NaN fails the first test and gives 0.
float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Sizes past this are a mistake in the scene, not a garden.
constexpr int kMaxCellsPerSide = 4096;

int CellCount(float length, float diameter) {
  // The negated test also catches a NaN diameter, and a zero one never reaches the division.
  if (!(diameter > 0.0f) || !std::isfinite(length / diameter)) return 0;
  float n = length / diameter;
  if (n <= 0.0f) return 0;
  if (n >= float(kMaxCellsPerSide)) return kMaxCellsPerSide;
  return RoundToInt(n);
}

}  // namespace

void Grid::Wake() { UpdateSize(); }

void Grid::UpdateSize() {
  nodeDiameter = nodeRadius * 2.0f;
  gridSizeX = CellCount(gridWorldSize.x, nodeDiameter);
  gridSizeY = CellCount(gridWorldSize.y, nodeDiameter);
}

void Grid::Release() {
  // The hold is lifted first; otherwise CreateGrid would only note the request again.
  held_ = false;
  if (std::exchange(wanted_, false)) CreateGrid();
}

void Grid::CreateGrid() {
  if (held_) {
    wanted_ = true;
    return;
  }
  ++builds;
  // The sizes again, in case the scene set the fields after the grid woke.
  UpdateSize();
  std::vector<Node> cells;
  cells.reserve(size_t(gridSizeX) * size_t(gridSizeY));
  Vector3 at = transform().position();
  // The corner is pushed out by the garden's cell width and height factors;
  // the cells themselves are nodeDiameter apart.
  Vector2 bottomLeft =
      Vector2{at.x, at.y} - Vector2{gridWorldSize.x / 2 * 1.024f, 0.0f} - Vector2{0.0f, gridWorldSize.y / 2 * 1.08f};

  // Pending moves reach the physics once here, and automatic syncing stays off during the many
  // circle tests that follow.
  Physics2D::SyncTransforms();
  bool autoSync = std::exchange(Physics2D::autoSyncTransforms, false);
  for (int x = 0; x < gridSizeX; ++x)
    for (int y = 0; y < gridSizeY; ++y) {
      Vector2 c = bottomLeft + Vector2{x * nodeDiameter + nodeRadius, y * nodeDiameter + nodeRadius};
      bool walkable = !Physics2D::OverlapCircle(c, nodeRadius, OBSTACLE);
      cells.emplace_back(walkable, Vector3{c.x, c.y, 0.0f}, x, y);
    }
  Physics2D::autoSyncTransforms = autoSync;
  // The old nodes are destroyed here, so Node pointers from earlier lookups must not be used
  // afterwards.
  grid = std::move(cells);
}

std::vector<Node*> Grid::GetNeighbours(const Node& node) {
  std::vector<Node*> neighbours;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      if (Node* n = GetNode(node.gridX + dx, node.gridY + dy)) neighbours.push_back(n);
    }
  return neighbours;
}

Node* Grid::NodeFromWorldPoint(Vector2 worldPoint) {
  if (grid.empty()) return nullptr;
  float percentX = Clamp01((worldPoint.x + gridWorldSize.x / 2) / gridWorldSize.x);
  float percentY = Clamp01((worldPoint.y + gridWorldSize.y / 2) / gridWorldSize.y);
  // With 10 columns a point at x = 0 gives 9 * 0.5 = 4.5, which rounds to column 4.
  int x = RoundToInt((gridSizeX - 1) * percentX);
  int y = RoundToInt((gridSizeY - 1) * percentY);
  return GetNode(x, y);
}

Node* Grid::NodeContaining(Vector2 worldPoint) {
  if (grid.empty() || !(nodeDiameter > 0.0f)) return nullptr;
  Vector3 first = grid.front().worldPosition;  // the centre of cell (0, 0)
  auto cell = [&](float p, float origin, int count) {
    // The origin is a cell's centre, hence the added half: 0.6 cells to its right gives floor(1.1)
    // = 1.
    float k = std::floor((p - origin) / nodeDiameter + 0.5f);
    if (!(k > 0.0f)) return 0;  // also NaN
    return k >= float(count - 1) ? count - 1 : int(k);
  };
  return GetNode(cell(worldPoint.x, first.x, gridSizeX), cell(worldPoint.y, first.y, gridSizeY));
}

Node* Grid::GetNode(int x, int y) {
  // With 10 rows, (2, 10) would otherwise index node 30, which is (3, 0).
  if (x < 0 || y < 0 || x >= gridSizeX || y >= gridSizeY) return nullptr;
  // The sizes are set before the nodes exist, so the index is also checked against the list.
  size_t i = size_t(x) * size_t(gridSizeY) + size_t(y);
  return i < grid.size() ? &grid[i] : nullptr;
}
