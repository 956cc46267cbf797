#pragma once

#include <vector>

#include "duties/minigames/PlainGame.h"

class Transform;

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
