#pragma once

#include "platform/GameObject.h"
#include "platform/OrderedMap.h"
#include "startup/Singleton.h"

// Builds the garden from the player's state and keeps its objects by id.
class PlayManager : public Manager<PlayManager> {
 public:
  // Building id to the building's root object in the garden.
  OrderedMap<int, GameObject*> dObjBuilding;

  void CreateAllObjs() {}
  // Puts a newly won cat into the garden.
  void CreateOneCat(int /*id*/) {}
  // Makes the garden object of a building.
  void CreateOneBuilding(int /*id*/) {}
};
