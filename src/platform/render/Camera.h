#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

// An orthographic camera: it sees orthographicSize world units above and
// below its position, and as much sideways as the screen's aspect allows.
class Camera : public Behaviour<Camera> {
 public:
  float orthographicSize = 14.0f;
  Color backgroundColor = Color::FromRGBA8(120, 178, 96);

  static inline Camera* main = nullptr;

  void Awake() override {
    if (!main) main = this;
  }
  void OnDestroy() override {
    if (main == this) main = nullptr;
  }

  float PixelsPerUnit() const { return float(Screen::height) / (2.0f * orthographicSize); }

  // Screen pixels from the bottom-left corner to world units, and back.
  Vector3 ScreenToWorldPoint(Vector3 screen) const {
    Vector3 p = transform().position();
    float ppu = PixelsPerUnit();
    return {p.x + (screen.x - Screen::width * 0.5f) / ppu, p.y + (screen.y - Screen::height * 0.5f) / ppu, 0.0f};
  }
  Vector3 WorldToScreenPoint(Vector3 world) const {
    Vector3 p = transform().position();
    float ppu = PixelsPerUnit();
    return {(world.x - p.x) * ppu + Screen::width * 0.5f, (world.y - p.y) * ppu + Screen::height * 0.5f, 0.0f};
  }
};
