#pragma once

#include <vector>

#include "platform/core/Routine.h"
#include "startup/Singleton.h"

// A rectangle of the garden where pieces of trash turn up one by one, at
// random places and random intervals, while fewer than regenCount are out.
// The rectangle is the field object's own local position and scale.
class TrashField : public Manager<TrashField> {
 public:
  std::vector<GameObject*> trashs;  // templates of the kinds of pieces
  int count = 0;                    // pieces out now
  float regenCount = 3;             // a new piece only while count < regenCount
  float regenSpeedMin = 8, regenSpeedMax = 15;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  RoutineHandle crRegen;

  void TrashRegenStart();
  void TrashRegen();
  void TrashClean() { count -= 1; }

 protected:
  void Wake() override;

 private:
  Routine ieRegen();
};
