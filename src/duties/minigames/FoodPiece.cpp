/*
 * Lowers the piece each frame at a speed growing by 40 units per second squared, clamped so a long
 * frame cannot overshoot restY.
 */
#include "duties/minigames/FoodPiece.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void FoodPiece::Update() {
  Vector3 p = transform().localPosition;
  if (p.y <= restY) return;
  speed += 40.0f * Time::deltaTime;
  p.y = std::max(restY, p.y - speed * Time::deltaTime);
  transform().localPosition = p;
}
