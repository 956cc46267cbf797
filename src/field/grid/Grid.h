#pragma once

#include <vector>

#include "field/grid/Node.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "startup/Singleton.h"

// The walk grid of the garden: a rectangle of square cells, each walkable
// unless a collider on the obstacle layers overlaps it. There is one, on the
// container of the cats; CreateGrid rebuilds it whenever the garden's
// arrangement may have changed.
class Grid : public Manager<Grid> {
 public:
  // Set by the scene.
  Vector2 gridWorldSize{};
  float nodeRadius = 0.5f;
  LayerMask OBSTACLE;

  float nodeDiameter = 0.0f;
  int gridSizeX = 0;
  int gridSizeY = 0;
  // Column by column: the node of column x, row y is grid[x * gridSizeY + y].
  std::vector<Node> grid;

  // Replaces every node, testing each cell against the obstacle colliders.
  // While held, it only notes that the garden changed.
  void CreateGrid();
  // Holds rebuilds while the garden is being built; Release builds the grid
  // once if anything asked for it meanwhile.
  void Hold() { held_ = true; }
  void Release();
  // How many times the nodes were made.
  int builds = 0;
  // The up to eight nodes around node: dx = -1, 0, 1 and within each
  // dy = -1, 0, 1. The order decides ties in the path search.
  std::vector<Node*> GetNeighbours(const Node& node);
  // The node under a point; points outside give a border node. Null only
  // while the grid has no nodes.
  Node* NodeFromWorldPoint(Vector2 worldPoint);
  // The node of the cell the point lies in, as CreateGrid lays the cells
  // out; points outside give the nearest border cell. Null only while the
  // grid has no nodes. NodeFromWorldPoint spreads the cells over the
  // rectangle around the origin instead, which in the garden's grid lands up
  // to two cells away from the point; walkers look points up with this one.
  Node* NodeContaining(Vector2 worldPoint);
  Node* GetNode(int x, int y);
  int MaxSize() const { return int(grid.size()); }

 protected:
  void Wake() override;

 private:
  void UpdateSize();
  bool held_ = false;
  bool wanted_ = false;
};
