#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

// Keeps a picture laid out for one camera size the same size on screen
// whatever the camera's zoom: a mini-game stands in front of the camera, and
// the plain-frame games leave the zoom to the player.
class FitToView : public Behaviour<FitToView> {
 public:
  Camera* view = nullptr;
  float layoutSize = 19.0f;

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void RemapReferences(const CopyMap& map) override { map.Remap(view); }

 private:
  void Fit() {
    if (!view || layoutSize <= 0.0f) return;
    float s = view->orthographicSize / layoutSize;
    transform().localScale = {s, s, 1.0f};
  }
};
