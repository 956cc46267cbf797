#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

class Sprite;
class SpriteRenderer;

// A piece of trash in the garden: a press pays its reward and clears it away.
class Trash : public Behaviour<Trash>, public IPointerDownHandler {
 public:
  int productItemID = 1;  // eItem
  double productItemValue = 10;
  std::vector<Sprite*> sprites;
  SpriteRenderer* spr = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
};
