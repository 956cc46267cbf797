#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class Block;
class EditableObj;
class GameObject;
class Json;
class PolygonCollider2D;
class RegenItem;
class Sprite;
class SpriteRenderer;
class Transform;

// A building in the garden: a picture standing on an isometric footprint. At
// level 0 it is a ruin that produces nothing; from level 1 it loops its own
// animation and piles up its currency by the minute. A bubble shows once more
// than 1 unit has piled up, and pressing it pays the pile out up to the
// building's maximum. While the auto boost runs it also pays a little gold
// every second.
class Building : public Behaviour<Building> {
 public:
  int id = 0;
  // Scene wiring: the picture, the bubble controller, the footprint cell
  // template and the seconds per animation frame.
  SpriteRenderer* spr = nullptr;
  PolygonCollider2D* colpol = nullptr;
  EditableObj* eob = nullptr;
  RegenItem* regenItem = nullptr;
  GameObject* blockOrigin = nullptr;
  float animspeed = 0.15f;

  std::vector<Sprite*> anims;
  Transform* blockParent = nullptr;
  int sizeX = 0;
  int sizeY = 0;
  std::vector<std::vector<GameObject*>> block;
  std::vector<Block*> blocks;
  // Current contacts between this footprint and other "Block" colliders.
  int clash = 0;
  bool dataReady = false;

  RoutineHandle crAnimating;
  RoutineHandle crProducting;

  void RemapReferences(const CopyMap& map) override;
  void AddDumpFields(Json& entry) const override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetValues(int id);
  void SpriteChanger();
  void SetFlip();
  void ChangeFlip();
  void CreateBlocks();
  void ChangeOrder();
  void GridOn();
  void GridOff();
  void CollectProduct();
  void GoldenAuto();

  void ClashPlus() { ++clash; }
  void ClashMinus() { clash = clash > 0 ? clash - 1 : 0; }
  // The footprint's cells as triggers (while edited) or solid.
  void SetBlocksTrigger(bool trigger);
  // Tints the footprint's cells, or gives them back the cell template's own
  // colour.
  void ColorBlocks(Color color);
  void ColorBlocksOwn();

 private:
  Routine ieAnimating();
  Routine ieProductiong();
  void StartAnimating();
  void StartProducting();
  // The production step run once a second.
  void ProductionTick();
  void ShapeTapArea();
};
