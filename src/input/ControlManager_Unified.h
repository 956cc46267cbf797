#pragma once

#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "startup/Singleton.h"

// The garden's one view controller: a drag pans the main camera, a pinch or
// the wheel zooms it between sizes 9 and 19, the camera stays inside bounds
// that shrink as the view zooms out, and every press on the garden pays a
// little gold, at most once per 0.1 s.
class ControlManager_Unified : public Manager<ControlManager_Unified> {
 public:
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

  void Update() override;

  void Zoom(float increment);
  void CorrectCameraPosition();
  // Zooms fully out and remembers the view (fishing, mini-games).
  void MaxCameraSize();
  // Brings back the view that MaxCameraSize remembered.
  void ResetCameraSize();
  void SetState(int num) { state = num; }

 protected:
  void Wake() override;

 private:
  Routine CoinTouchCoolTime();
  void SetCameraXY(float x, float y);
};
