#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a sprite at its object's transform, tinted, optionally mirrored,
// in the order of its sorting layer and then its sorting order.
class SpriteRenderer : public Behaviour<SpriteRenderer> {
 public:
  Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // Part of the still ground under everything: pictures so marked that are
  // drawn first are drawn once per view into a layer that later frames copy.
  bool ground = false;

  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& o)
      : Behaviour(o),
        sprite(o.sprite),
        color(o.color),
        flipX(o.flipX),
        flipY(o.flipY),
        sortingLayerName(o.sortingLayerName),
        sortingOrder(o.sortingOrder),
        maskInteraction(o.maskInteraction),
        ground(o.ground) {}

  void OnEnable() override { Registry<SpriteRenderer>::Add(this); }
  void OnDisable() override { Registry<SpriteRenderer>::Remove(this); }

  // The world rectangle the sprite covers (axis-aligned around a rotated one).
  Rect bounds() const;
  uint64_t creationSerial() const { return serial_; }

 private:
  uint64_t serial_ = NextCreationSerial();
};
