#pragma once

#include "startup/Singleton.h"

// Builds the garden from the player's state and keeps its objects by id.
class PlayManager : public Manager<PlayManager> {
 public:
  void CreateAllObjs() {}
};
