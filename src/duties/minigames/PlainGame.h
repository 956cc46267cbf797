#pragma once

#include "duties/minigames/MiniGame.h"

// The plain-frame games leave the view alone; their completion object shows
// 1 s after the win, their exit button 2 s after.
class PlainGame : public MiniGame {
 public:
  Frame frame() const override { return Frame::Plain; }
};

// Turns the collider of o (if it has one) on or off.
void EnableCollider(GameObject* o, bool on);
