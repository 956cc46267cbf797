#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/OrderedMap.h"
#include "startup/Singleton.h"

// Builds the garden from the player's state: one object per placed building
// and decoration, the walk grid, one per owned cat. Afterwards it is the
// registry through which the rest of the game finds them by id, and where a
// cat or building is put on the field or taken off it.
class PlayManager : public Manager<PlayManager> {
 public:
  // Scene parts: the three templates and their containers (the cats'
  // container also carries the walk grid).
  GameObject* preCat = nullptr;
  GameObject* preBuilding = nullptr;
  GameObject* preObject = nullptr;
  GameObject* catObjsParent = nullptr;
  GameObject* buildingObjsParent = nullptr;
  GameObject* objectObjsParent = nullptr;

  // Cat id, building id and installed-object record id to the root object,
  // in the order they were made.
  OrderedMap<int, GameObject*> dObjCat;
  OrderedMap<int, GameObject*> dObjBuilding;
  OrderedMap<int, GameObject*> dObjObject;

  // The garden at start: buildings, decorations, the walk grid, cats.
  void CreateAllObjs();
  void CreateAllBuildings();
  void CreateAllObjects();
  void CreateAllCats();

  void CreateOneCat(int id);
  void InstallCat(int id);
  void UnInstallCat(int id);
  void CreateOneBuilding(int id);
  void InstallBulding(int id);
  // A new placed copy of decoration kind objid, opened in edit mode.
  GameObject* CreateOneObject(int objid);
  void BuildingEditMode(int id);
  void ObjectEditMode(int id);

 private:
  // The garden's side of the player state's notifications.
  void ListenToDataManager();
  // A decoration object for a record, at its place.
  GameObject* MakeObject(int objid, Vector3 position);
};
