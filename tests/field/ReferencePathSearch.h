#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "field/grid/Grid.h"
#include "field/grid/Node.h"
#include "field/grid/PathFinding.h"

// The path search written the plain way: the open list is a list scanned for
// the best node and for membership, the closed set a hash set. The walker's
// own search must pick exactly the same nodes.
inline bool ReferenceSearch(Grid& grid, Node& startNode, Node& goalNode) {
  std::vector<Node*> open{&startNode};
  std::unordered_set<Node*> closed;
  while (!open.empty()) {
    Node* current = open[0];
    for (size_t i = 1; i < open.size(); ++i)
      if (open[i]->fCost() < current->fCost() ||
          (open[i]->fCost() == current->fCost() && open[i]->hCost < current->hCost))
        current = open[i];
    open.erase(std::find(open.begin(), open.end(), current));
    closed.insert(current);
    if (current == &goalNode) return true;
    for (Node* n : grid.GetNeighbours(*current)) {
      if (!n->walkable || closed.count(n)) continue;
      int cost = current->gCost + PathFinding::GetDistance(*current, *n);
      bool inOpen = std::find(open.begin(), open.end(), n) != open.end();
      if (cost < n->gCost || !inOpen) {
        n->gCost = cost;
        n->hCost = PathFinding::GetDistance(*n, goalNode);
        n->parent = current;
        if (!inOpen) open.push_back(n);
      }
    }
  }
  return false;
}
