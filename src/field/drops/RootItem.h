#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SpriteRenderer;

// A flying currency icon: it bursts out of the point of a gain, flies to its
// counter at the top of the screen, then goes back to the pool and makes the
// counter bounce.
class RootItem : public Behaviour<RootItem> {
 public:
  SpriteRenderer* spr = nullptr;
  // The end of the flight, in the camera holder's local coordinates.
  Vector3 way{};

  void Awake() override;
  // Sets up the picture and the flight of currency num; the flight starts at
  // the next tween update, from wherever the caller has put the icon by then.
  void SetType(int num);
};
