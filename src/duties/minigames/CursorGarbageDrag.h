/*
 * Turns trigger contacts into pick-ups and drops for its game, with a flag that limits it to one
 * piece.
 */
#pragma once

#include "duties/minigames/MiniGame.h"

class CursorGarbageDrag;
class MGGarbageDrag;

// The cursor of MGGarbageDrag.
class CursorGarbageDrag : public Behaviour<CursorGarbageDrag> {
 public:
  MGGarbageDrag* mgGardrag = nullptr;
  // Carrying.
  bool state = false;

  void RemapReferences(const CopyMap& map) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};
