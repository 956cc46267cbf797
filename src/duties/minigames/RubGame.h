#pragma once

#include "duties/minigames/MiniGame.h"

// The rubbing games: the cursor follows the finger from the start, and every
// press and every drag event counts one; event 201 wins.
class RubGame : public MiniGame {
 public:
  static constexpr int kWinEvents = 201;

  void OnPointerDown(PointerEventData& e) override { Rub(e.position); }
  void OnDrag(PointerEventData& e) override { Rub(e.position); }

 protected:
  void StartGame() override;
  // Units the cursor stands above the finger.
  virtual float CursorLift() const { return 3.0f; }
  // The pictures after event n (n < kWinEvents), and the win.
  virtual void Stage(int n) = 0;
  virtual void Won() { Win(); }

 private:
  void Rub(Vector2 screen);
};
