#pragma once

#include <vector>

#include "duties/minigames/MiniGame.h"

class CapsuleCollider2D;
class MGDD;
class MGTrash;

// Carries three things, one at a time, from the take point (MGDD) to the
// drop zone (MGTrash); the third drop wins. The hand follows the finger.
class MGDragAndDrop : public Behaviour<MGDragAndDrop, MiniGame> {
 public:
  static constexpr int kTakes = 3;

  // 0 the hand carrying, 1 the empty hand.
  std::vector<Sprite*> spcursorArr;
  SpriteRenderer* sprCursor = nullptr;
  // On the hand; enabled only while carrying.
  CapsuleCollider2D* col = nullptr;
  // Carrying.
  bool state = false;

  void RemapReferences(const CopyMap& map) override;
  void OnPointerDown(PointerEventData& e) override { MoveHand(e.position); }
  void OnDrag(PointerEventData& e) override { MoveHand(e.position); }
  void Complete() override;

  // A press on the take point.
  void Take(Vector2 screen);
  // The hand's collider entered the drop zone.
  void Drop();

 protected:
  void StartGame() override;

 private:
  void MoveHand(Vector2 screen);
  void SetHand(size_t picture);
};
