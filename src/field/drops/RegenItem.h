#pragma once

#include "platform/core/Component.h"

class GameObject;

// The ready bubble's controller on a building's picture: raises the bubble
// when production has piled up, and pays the pile out when it is pressed.
class RegenItem : public Behaviour<RegenItem> {
 public:
  int id = 0;
  int productItemID = 0;
  GameObject* readyItem = nullptr;  // the bubble (scene wiring)
  // 1 while the bubble is raised by production.
  int state = 0;

  void RemapReferences(const CopyMap& map) override;
  void Start() override;

  void ItemReady();
  void Onclick();
};
