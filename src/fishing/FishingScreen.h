#pragma once

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/Math.h"

class GameObject;
class Transform;

// Sits on the fishing panel: while the panel is shown, the water with its
// bobbers shows in front of the garden, fitted to the view, and the garden's
// own buttons step aside (the top bar with the counters stays).
class FishingScreen : public Behaviour<FishingScreen> {
 public:
  // The water, its bobbers and gauges (riding on the camera).
  GameObject* world = nullptr;
  // The water picture (waterSize world units as drawn) and the two banks,
  // which keep to the top and bottom edges of the view.
  Transform* water = nullptr;
  Transform* farBank = nullptr;
  Transform* nearBank = nullptr;
  Vector2 waterSize{24.0f, 40.0f};
  // The game screen's buttons, hidden while fishing.
  GameObject* gameCanvas = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit();
  bool hidCanvas_ = false;
};
