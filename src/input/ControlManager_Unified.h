#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/PointerEvents.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "startup/Singleton.h"

class BoxCollider2D;

// The garden's one view controller: a drag pans the main camera, a pinch or
// the wheel zooms it between sizes 9 and 19, the camera stays inside bounds
// that shrink as the view zooms out, and every press on the garden pays a
// little gold, at most once per 0.1 s.
class ControlManager_Unified : public Manager<ControlManager_Unified>,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IPointerClickHandler,
                               public IDragHandler {
 public:
  // Screen pixels a press must move before it pans the garden, so that a
  // tap with a trembling finger stays a tap.
  static constexpr float kDragThreshold = 10.0f;

  BoxCollider2D* col = nullptr;  // the touch-receiving box on this object
  Vector2 touchStart{};
  float zoomOutMin = 9.0f;
  float zoomOutMax = 19.0f;
  float cameraX = 0.0f;
  float cameraY = 0.0f;
  float cameraZ = 0.0f;
  float mySize = 0.0f;
  float myX = 0.0f;
  float myY = 0.0f;
  Camera* myCamera = nullptr;
  bool controllable = false;
  bool bCoinCheckCoolTime = false;
  RoutineHandle crCoinTouchCoolTime;
  bool bStartDrag = false;
  int state = 0;

  // What the controller asks of the garden and the screens above it, wired
  // by the scene; unwired hooks do nothing.
  struct Hooks {
    // The garden is being arranged: presses pay no gold.
    std::function<bool()> editMode;
    // A press's gold of value shows where it flies from.
    std::function<void(double value, Vector3 point)> tapGold;
    // A drag starts: the object HUD closes.
    std::function<void()> closeObjectHud;
    // A press on the garden: the interface slides back in.
    std::function<void()> pressed;
    // The controller follows the panels' shown and hidden signal while it
    // lives: listen starts that, forget stops it.
    std::function<void(ControlManager_Unified&)> listen;
    std::function<void(ControlManager_Unified&)> forget;
  };
  static inline Hooks hooks;

  void Update() override;

  void Zoom(float increment);
  // Arrow keys or WASD pan the view; + and - zoom it.
  void KeyboardView();
  static constexpr float kKeyZoom = 0.1f;
  void CorrectCameraPosition();
  // Zooms fully out and remembers the view (fishing, mini-games).
  void MaxCameraSize();
  // Brings back the view that MaxCameraSize remembered.
  void ResetCameraSize();
  void SetState(int num) { state = num; }
  // Moves the view over `seconds` until it looks at `world`, or as near as
  // the bounds of the current size allow; the size stays. A drag, a key pan
  // or locking the view (fishing, mini-games) stops it.
  void GlideTo(Vector2 world, float seconds = kGlideSeconds);
  static constexpr float kGlideSeconds = 0.45f;
  bool Gliding() const { return crGlide.IsRunning(); }
  RoutineHandle crGlide;

  void OnPointerDown(PointerEventData& e) override;
  // The tap reward at the press's place; tests nothing itself.
  void GetCoin(const PointerEventData& e);
  // The drag's start point is the world point under the pointer now; closes
  // the object HUD.
  void SetTouchStartPoint();
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData&) override { bStartDrag = false; }
  void OnPointerClick(PointerEventData&) override {}
  void ColliderOff();
  void ColliderOn();

 protected:
  void Wake() override;
  void Destroyed() override;

 private:
  Routine CoinTouchCoolTime();
  Routine Glide(Vector2 to, float seconds);
  void SetCameraXY(float x, float y);
  void SetTouchStartPoint(Vector2 screen);
  Vector2 WorldPoint(Vector2 screen) const;
};
