#pragma once

#include <vector>

#include "duties/minigames/PlainGame.h"

// Tidies up: each piece of rubbish touched is picked up and goes into the
// bin; the fourth piece wins. sprMain is the cursor's picture.
class MGGarbageDrag : public Behaviour<MGGarbageDrag, PlainGame> {
 public:
  static constexpr int kPieces = 4;
  std::vector<GameObject*> garbageArr;
  // 0 carrying, 1 empty (shown in sprMain).
  std::vector<Sprite*> spcursorArr;

  void RemapReferences(const CopyMap& map) override;
  void OnPointerDown(PointerEventData& e) override { PlaceCursor(e.position); }
  void OnDrag(PointerEventData& e) override { PlaceCursor(e.position); }
  // Whether the touched piece was taken.
  bool PickUp(GameObject* piece);

 protected:
  void StartGame() override;
};
