#pragma once

#include "duties/minigames/MiniGame.h"

// The tap games: every press shows the cursor there for a moment and counts
// one; the 21st press wins.
class TapGame : public MiniGame {
 public:
  static constexpr int kWinPresses = 21;

  void OnPointerDown(PointerEventData& e) override;
  void Complete() override;

 protected:
  void StartGame() override;
  // The cursor of one press.
  virtual void Cursor(Vector2 screen) { TapCursor(screen); }
  // The main picture after press n (n < kWinPresses).
  virtual void Picture(int n) = 0;
  // The picture of the win.
  virtual Sprite* FinalPicture() const = 0;
};
