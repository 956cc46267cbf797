#pragma once

#include "startup/Singleton.h"

class GameObject;

// The lattice of the garden's isometric cells that edit mode draws over the
// ground, so the player sees where a piece can stand. It is laid out once, on
// the first frame, under the object's first child, and stays hidden outside
// edit mode.
class GridSprites : public Manager<GridSprites> {
 public:
  // Scene values: the lattice's half extent in columns and rows, and the
  // cell picture template.
  int countX = 0;
  int countY = 0;
  GameObject* imgGrid = nullptr;
  // Column and row steps of the lattice.
  float XX = 1.024f;
  float YY = 1.08f;

  GameObject* gridParent = nullptr;

  void Start() override;
  // Shows or hides the lattice.
  void ShowLattice(bool shown);
  void GridOn() { ShowLattice(true); }
  void GridOff() { ShowLattice(false); }

 protected:
  void Wake() override;
};
