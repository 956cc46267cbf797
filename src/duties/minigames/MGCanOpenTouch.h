#pragma once

#include "duties/minigames/TapGame.h"

// Opens a tin: it wobbles one way or the other at random on every press.
class MGCanOpenTouch : public Behaviour<MGCanOpenTouch, TapGame> {
 protected:
  void Picture(int n) override;
  Sprite* FinalPicture() const override;
};
