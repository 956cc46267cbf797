#pragma once

#include "duties/MiniGame.h"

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

// Fills the water bowl: its picture steps up every four presses.
class MGTouch : public Behaviour<MGTouch, TapGame> {
 protected:
  void Picture(int n) override;
  Sprite* FinalPicture() const override;
};

// Opens a tin: it wobbles one way or the other at random on every press.
class MGCanOpenTouch : public Behaviour<MGCanOpenTouch, TapGame> {
 protected:
  void Picture(int n) override;
  Sprite* FinalPicture() const override;
};

// Pets the duty cat: a heart rises and fades from every press.
class MGCatTouch : public Behaviour<MGCatTouch, TapGame> {
 protected:
  bool ShowsDutyCat() const override { return true; }
  void Cursor(Vector2 screen) override;
  void Picture(int) override {}
  Sprite* FinalPicture() const override { return nullptr; }
};
