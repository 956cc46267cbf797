#pragma once

#include "platform/core/Math.h"

// One cell of the walk grid: whether cats may walk on it, its centre, and the
// costs and predecessor the last path search that reached it left behind.
class Node {
 public:
  bool walkable = false;
  Vector3 worldPosition{};
  int gridX = 0;
  int gridY = 0;
  int gCost = 0;
  int hCost = 0;
  Node* parent = nullptr;

  Node(bool _walkable, Vector3 _worldPosition, int _gridX, int _gridY)
      : walkable(_walkable), worldPosition(_worldPosition), gridX(_gridX), gridY(_gridY) {}

  int fCost() const { return gCost + hCost; }
};
