/*
 * Refreshes the sorting order every frame from world y; 1.25 gives -12, fraction dropped.
 */
#include "field/grid/IsometricSprite.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void IsometricSprite::Start() { spr = GetComponent<SpriteRenderer>(); }

void IsometricSprite::Update() {
  if (spr) spr->sortingOrder = int(float(PrecisionValue) * transform().position().y);
}
