#pragma once

#include "platform/core/Component.h"

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Makes one body of the colliders on its object and the objects below it:
// they move with their objects as every collider does, and never touch each
// other, so the cells of one footprint do not count contacts among
// themselves. Bodies are not simulated: nothing falls, bounces or pushes.
// Trigger callbacks still go to the colliders' own objects.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;
};
