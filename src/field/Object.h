#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Block;
class EditableObj;
class GameObject;
class Json;
class SpriteRenderer;
class Transform;

// A placed decoration: its kind's picture, mirrored or not, on an isometric
// footprint. Footprints of two or more cells in either direction stay solid
// in the garden, so cats walk around them; single-cell pieces keep their cells
// only while edit mode is open.
class Object : public Behaviour<Object> {
 public:
  int id = 0;     // the installed-object record id
  int objid = 0;  // the object kind id
  // Scene wiring: the picture and the footprint cell template.
  SpriteRenderer* spr = nullptr;
  GameObject* blockOrigin = nullptr;

  EditableObj* eob = nullptr;
  Transform* blockParent = nullptr;
  int sizeX = 0;
  int sizeY = 0;
  std::vector<std::vector<GameObject*>> block;
  std::vector<Block*> blocks;
  int clash = 0;

  void RemapReferences(const CopyMap& map) override;
  void AddDumpFields(Json& entry) const override;
  void Awake() override;
  void OnDestroy() override;

  void SetValues(int id, int objid);
  void CreateBlocks();
  void ChangeOrder();
  void SetFlip();
  void ChangeFlip();
  void ClashPlus() { ++clash; }
  void ClashMinus() { clash = clash > 0 ? clash - 1 : 0; }
  void GridOn();
  void GridOff();
  void RemoveAllBlocksDelegates();

  // The tap area over the picture, as the picture's outline.
  void ShapeTapArea();
  void SetBlocksTrigger(bool trigger);
  void SetBlocksActive(bool active);
  void ColorBlocks(Color color);

  // Kinds up to this id are floor pieces, drawn on the "floor" layer.
  static constexpr int kLastFloorKind = 3199999;
};
