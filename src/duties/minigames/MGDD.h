#pragma once

#include "duties/minigames/MiniGame.h"

class MGDragAndDrop;

// The take point of a carry game.
class MGDD : public Behaviour<MGDD>, public IPointerDownHandler {
 public:
  MGDragAndDrop* mgdragAndDrop = nullptr;

  void RemapReferences(const CopyMap& map) override;
  void OnPointerDown(PointerEventData& e) override;
};
