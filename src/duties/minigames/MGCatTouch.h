#pragma once

#include "duties/minigames/TapGame.h"

// Pets the duty cat: a heart rises and fades from every press.
class MGCatTouch : public Behaviour<MGCatTouch, TapGame> {
 protected:
  bool ShowsDutyCat() const override { return true; }
  void Cursor(Vector2 screen) override;
  void Picture(int) override {}
  Sprite* FinalPicture() const override { return nullptr; }
};
