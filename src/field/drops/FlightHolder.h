#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Canvas.h"

// The frame that flying icons travel in. It rides on the camera and is fitted
// each frame to the top bar's counters, one scale for both axes: x -8 on the
// fish counter's icon, x 8 on the diamond counter's, y 18 at their height, so
// that the gold and heart counters come near -2.5 and 2.5. Without counters
// it keeps y 18 near the top edge at every zoom.
class FlightHolder : public Behaviour<FlightHolder> {
 public:
  Transform* firstCounter = nullptr;  // at x -8
  Transform* lastCounter = nullptr;   // at x 8

  static constexpr float kCounterX = 8.0f;
  static constexpr float kCounterY = 18.0f;

  void RemapReferences(const CopyMap& map) override {
    map.Remap(firstCounter);
    map.Remap(lastCounter);
  }
  void Start() override { Fit(); }
  // Only while something flies: the counters' places need a layout pass.
  void LateUpdate() override {
    for (GameObject* child : gameObject()->children())
      if (child->activeSelf()) {
        Fit();
        return;
      }
  }

 private:
  void Fit() {
    GameObject* parent = gameObject()->parent();
    Camera* camera = parent ? parent->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    Vector3 eye = camera->transform().position();
    float z = transform().localPosition.z;
    if (firstCounter && lastCounter) {
      // Counters are interface elements: their positions are screen pixels.
      Canvas::ForceUpdateCanvases();
      Vector3 first = camera->ScreenToWorldPoint(firstCounter->position()) - eye;
      Vector3 last = camera->ScreenToWorldPoint(lastCounter->position()) - eye;
      float k = (last.x - first.x) / (2.0f * kCounterX);
      if (k > 0.0f) {
        transform().localScale = {k, k, 1.0f};
        transform().localPosition = {(first.x + last.x) * 0.5f, first.y - kCounterY * k, z};
        return;
      }
    }
    float k = camera->orthographicSize / 20.0f;
    transform().localScale = {k, k, 1.0f};
    transform().localPosition = {0.0f, 0.0f, z};
  }
};
