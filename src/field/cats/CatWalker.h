#pragma once

#include "field/cats/CatAction.h"

// What a walker (PathFinding) needs from the cat it moves, the cat component
// on the same object: its animations and its facing.
class CatWalker {
 public:
  virtual void RollAnim(CatActionStatus animType) = 0;
  // Mirrors the cat's picture horizontally (true) or shows it as drawn (false).
  virtual void SetMirrored(bool mirrored) = 0;

  virtual ~CatWalker() = default;
};
