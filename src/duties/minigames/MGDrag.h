#pragma once

#include <vector>

#include "duties/minigames/PlainGame.h"

// Feeds the cat: the hand picks a fish from the bucket (tag "Target") and
// brings it to the plate (tag "Trash"); the third pick-up wins.
class MGDrag : public Behaviour<MGDrag, PlainGame> {
 public:
  static constexpr int kPickUps = 3;
  // 0 carrying, 1 empty.
  std::vector<Sprite*> spcursorArr;
  // Pick-ups so far; selects the main picture.
  int state = 0;

  void OnPointerDown(PointerEventData& e) override { PlaceCursor(e.position); }
  void OnDrag(PointerEventData& e) override { PlaceCursor(e.position); }
  void PickUp();

 protected:
  void StartGame() override;
};
