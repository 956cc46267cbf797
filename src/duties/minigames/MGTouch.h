#pragma once

#include "duties/minigames/TapGame.h"

// Fills the water bowl: its picture steps up every four presses.
class MGTouch : public Behaviour<MGTouch, TapGame> {
 protected:
  void Picture(int n) override;
  Sprite* FinalPicture() const override;
};
