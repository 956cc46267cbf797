#include "input/ControlManager_Unified.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"

void ControlManager_Unified::Wake() {
  myCamera = Camera::main;
  if (myCamera) cameraZ = myCamera->transform().position().z;
  zoomOutMin = 9.0f;
  zoomOutMax = 19.0f;
  CorrectCameraPosition();
  controllable = true;
}

void ControlManager_Unified::Update() {
  if (!controllable) return;
  if (Input::touchCount() == 2) {
    Touch a = Input::GetTouch(0);
    Touch b = Input::GetTouch(1);
    Vector2 aPrev = a.position - a.deltaPosition;
    Vector2 bPrev = b.position - b.deltaPosition;
    float prev = Vector2::Distance(aPrev, bPrev);
    float cur = Vector2::Distance(a.position, b.position);
    Zoom((cur - prev) * 0.01f);
  }
  float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel != 0.0f) Zoom(wheel);
}

void ControlManager_Unified::Zoom(float increment) {
  if (!myCamera) return;
  myCamera->orthographicSize = std::clamp(myCamera->orthographicSize - 10.0f * increment, zoomOutMin, zoomOutMax);
  CorrectCameraPosition();
}

void ControlManager_Unified::CorrectCameraPosition() {
  if (!myCamera) return;
  // Single precision on purpose: at size 19 the vertical bound comes out a
  // hair below zero, and the camera's y lands within a millionth of 0.
  float a = myCamera->orthographicSize / 9.0f - 3.0f;
  cameraX = 6.0f - 5.0f * a;
  cameraY = -8.0f - 9.0f * a;
  Transform& t = myCamera->transform();
  if (t.position().x < -cameraX) SetCameraXY(-cameraX, t.position().y);
  if (t.position().x > cameraX) SetCameraXY(cameraX, t.position().y);
  if (t.position().y < -cameraY) SetCameraXY(t.position().x, -cameraY);
  if (t.position().y > cameraY) SetCameraXY(t.position().x, cameraY);
}

void ControlManager_Unified::SetCameraXY(float x, float y) { myCamera->transform().SetPosition({x, y, cameraZ}); }

void ControlManager_Unified::MaxCameraSize() {
  if (!myCamera) return;
  mySize = myCamera->orthographicSize;
  Vector3 p = myCamera->transform().position();
  myX = p.x;
  myY = p.y;
  myCamera->orthographicSize = zoomOutMax;
  CorrectCameraPosition();
}

void ControlManager_Unified::ResetCameraSize() {
  if (!myCamera) return;
  myCamera->orthographicSize = mySize;
  SetCameraXY(myX, myY);
  CorrectCameraPosition();
}

Routine ControlManager_Unified::CoinTouchCoolTime() {
  bCoinCheckCoolTime = true;
  co_await WaitForSeconds(0.1f);
  bCoinCheckCoolTime = false;
}
