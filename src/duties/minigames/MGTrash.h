#pragma once

#include "duties/minigames/MiniGame.h"

class MGDragAndDrop;

// The drop zone of a carry game.
class MGTrash : public Behaviour<MGTrash> {
 public:
  MGDragAndDrop* mgdragAndDrop = nullptr;

  void RemapReferences(const CopyMap& map) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};
