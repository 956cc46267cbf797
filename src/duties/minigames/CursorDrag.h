#pragma once

#include "duties/minigames/MiniGame.h"

class CursorDrag;
class MGDrag;

// The drag cursor of MGDrag: picks up at "Target", drops at "Trash".
class CursorDrag : public Behaviour<CursorDrag> {
 public:
  MGDrag* mgdrag = nullptr;
  // Carrying.
  bool state = false;

  void RemapReferences(const CopyMap& map) override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void SetPicture(size_t index);
};
