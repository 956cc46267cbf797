#pragma once

#include <vector>

#include "duties/MiniGame.h"

class CircleCollider2D;
class Transform;

// The plain-frame games leave the view alone; their completion object shows
// 1 s after the win, their exit button 2 s after.
class PlainGame : public MiniGame {
 public:
  Frame frame() const override { return Frame::Plain; }
};

class CursorDrag;
class CursorGarbageDrag;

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

// The cursor of MGGarbageDrag.
class CursorGarbageDrag : public Behaviour<CursorGarbageDrag> {
 public:
  MGGarbageDrag* mgGardrag = nullptr;
  // Carrying.
  bool state = false;

  void RemapReferences(const CopyMap& map) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

// Pours food: while the button is held a piece drops every 0.2 s; the 11th
// piece wins. Time held adds up across releases.
class MGPush : public Behaviour<MGPush, PlainGame> {
 public:
  static constexpr float kPieceSeconds = 0.2f;
  static constexpr int kPieces = 11;

  // One piece of food (a template).
  GameObject* food = nullptr;
  // Where pieces appear; the world point (0, 100, 0) without one.
  Transform* spout = nullptr;
  float time = 0.0f;
  bool push = false;
  bool comp = false;
  // The pieces of this play; they stay until the game starts again.
  std::vector<GameObject*> foods;

  void RemapReferences(const CopyMap& map) override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void StartGame() override;

 private:
  void Pour();
};

// A piece of food that falls until it lands on the pile at restY (local).
class FoodPiece : public Behaviour<FoodPiece> {
 public:
  float restY = 0.0f;
  float speed = 0.0f;

  void Update() override;
};
