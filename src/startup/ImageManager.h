#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "startup/BuildingSpriteSizes.h"
#include "startup/CatAnimsDic.h"
#include "startup/Singleton.h"

class Sprite;

// Every picture the game draws from data: currency icons, list icons of
// cats, buildings and objects, installed objects, building animations and
// cat animation sets. The scene sets the sprite lists; the start sequence
// loads the cat animations by id and fills the lookup dictionaries.
class ImageManager : public Manager<ImageManager> {
 public:
  // Set by the scene.
  std::vector<Sprite*> itemIcons;                             // by eItem: 0 fish, 1 gold, 2 heart, 3 dia
  std::vector<Sprite*> bubbleItemIcons;                       // a building's ready bubble, by currency
  std::vector<Sprite*> catICons, buildingIcons, objectIcons;  // each named by its id
  std::vector<Sprite*> objectInstall;                         // installed pictures, in object-table order
  std::vector<Sprite*> b2000000, b2000001, b2000002, b2000003, b2000004, b2000005, b2000006, b2000007, b2000008,
      b2000009, b2000010;
  std::vector<Sprite*> wreckSmall, wreckMiddle, wreckBig, wreckTwoOne;

  static inline OrderedMap<int, std::vector<Sprite*>> dBuildingAnim;
  static inline OrderedMap<int, Sprite*> dObjectInstall;
  static inline OrderedMap<int, Sprite*> dCatIcon;
  static inline OrderedMap<int, Sprite*> dBuildingIcon;
  static inline OrderedMap<int, Sprite*> dObjectIcon;
  static inline OrderedMap<int, BuildingSpriteSizes> dBuildingSize;

  // Step 2 of the start sequence (after the tables). A picture list that
  // breaks the naming or order rules throws StartupError.
  void LoadAllResourcesImages();
  void LoadBuildingSprites();
  void LoadObjectSprites();
  void LoadCatSprites();
  void SetImagesToDictionary();

  // A cat's animation sets, read from their folders when first asked for
  // (the frames of every cat are many files); null for an id that is not in
  // the cat table.
  static const CatAnimsDic* CatAnims(int catId);

  // The resource path of one of a cat's animation sets ("CatAnim/Sits/1000000sit").
  enum class Anim { Idle, Sit, Walk, ExtraA, ExtraB, ExtraC, ExtraD };
  static std::string CatAnimPath(int catId, Anim anim);

 private:
  std::vector<Sprite*>* BuildingList(int k);
  static inline std::unordered_map<int, CatAnimsDic> dcatAnim;  // the cats asked for so far
};
