/*
 * Turns touch, wheel and key input into moves of the main camera, and pays gold for presses.
 * Update polls pinch, wheel and keys, while presses and drags arrive as pointer events. Every path
 * that moves or resizes the camera ends in CorrectCameraPosition, which works out the limits from
 * the current size, so the size has to be set before it runs. Drags, key pans and MaxCameraSize
 * first stop a running glide, which would otherwise write its own position again on the next
 * frame.
 */
#include "input/ControlManager_Unified.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"

void ControlManager_Unified::Wake() {
  myCamera = Camera::main;
  if (myCamera) cameraZ = myCamera->transform().position().z;
  zoomOutMin = 9.0f;
  zoomOutMax = 19.0f;
  CorrectCameraPosition();
  col = GetComponent<BoxCollider2D>();
  // state follows the last panel opened or closed.
  if (hooks.listen) hooks.listen(*this);
  controllable = true;
}

void ControlManager_Unified::Destroyed() {
  if (hooks.forget) hooks.forget(*this);
}

void ControlManager_Unified::Update() {
  // Holds back pinch, wheel and keys only; the pointer handlers do not read this flag.
  if (!controllable) return;
  if (Input::touchCount() == 2) {
    Touch a = Input::GetTouch(0);
    Touch b = Input::GetTouch(1);
    // Where each finger was before its last move, so that the change in the gap drives the zoom:
    // fingers 50 pixels further apart give an increment of 0.5, which Zoom turns into 5 units of
    // size.
    Vector2 aPrev = a.position - a.deltaPosition;
    Vector2 bPrev = b.position - b.deltaPosition;
    float prev = Vector2::Distance(aPrev, bPrev);
    float cur = Vector2::Distance(a.position, b.position);
    Zoom((cur - prev) * 0.01f);
  }
  float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel != 0.0f) Zoom(wheel);
  KeyboardView();
}

void ControlManager_Unified::KeyboardView() {
  if (!myCamera) return;
  // + and - zoom a wheel notch a press.
  if (Input::GetKeyDown(KeyCode::Plus)) Zoom(kKeyZoom);
  if (Input::GetKeyDown(KeyCode::Minus)) Zoom(-kKeyZoom);
  // Held arrows (or WASD) pan: a view's height in a second and a half, at any zoom.
  Vector2 way{float(Input::GetKey(KeyCode::Right)) - float(Input::GetKey(KeyCode::Left)),
              float(Input::GetKey(KeyCode::Up)) - float(Input::GetKey(KeyCode::Down))};
  if (way.x == 0.0f && way.y == 0.0f) return;
  StopCoroutine(crGlide);
  // At size 9 the view is 18 units high, so the pan runs at 12 units a second. Unscaled time keeps
  // that rate when game time is slowed or stopped.
  float step = myCamera->orthographicSize * 2.0f / 1.5f * Time::unscaledDeltaTime;
  Vector3 at = myCamera->transform().position();
  SetCameraXY(at.x + way.x * step, at.y + way.y * step);
  CorrectCameraPosition();
}

void ControlManager_Unified::Zoom(float increment) {
  if (!myCamera) return;
  // A positive increment zooms in: a key press of 0.1 takes size 12 to 11.
  myCamera->orthographicSize = std::clamp(myCamera->orthographicSize - 10.0f * increment, zoomOutMin, zoomOutMax);
  CorrectCameraPosition();
}

void ControlManager_Unified::CorrectCameraPosition() {
  if (!myCamera) return;
  // Single precision on purpose: at size 19 the vertical bound comes out a
  // hair below zero, and the camera's y lands within a millionth of 0.
  float a = myCamera->orthographicSize / 9.0f - 3.0f;
  // At size 9, a is -2 and the limits are 16 across and 10 up or down; at size 19, a is about
  // -0.89, which leaves about 10.44 across.
  cameraX = 6.0f - 5.0f * a;
  cameraY = -8.0f - 9.0f * a;
  Transform& t = myCamera->transform();
  if (t.position().x < -cameraX) SetCameraXY(-cameraX, t.position().y);
  if (t.position().x > cameraX) SetCameraXY(cameraX, t.position().y);
  if (t.position().y < -cameraY) SetCameraXY(t.position().x, -cameraY);
  if (t.position().y > cameraY) SetCameraXY(t.position().x, cameraY);
}

// Callers must have tested myCamera; z stays the one read in Wake.
void ControlManager_Unified::SetCameraXY(float x, float y) { myCamera->transform().SetPosition({x, y, cameraZ}); }

void ControlManager_Unified::MaxCameraSize() {
  if (!myCamera) return;
  StopCoroutine(crGlide);
  // Saved before the size changes. A second call before ResetCameraSize replaces the saved view
  // with the zoomed-out one.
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

void ControlManager_Unified::GlideTo(Vector2 world, float seconds) {
  if (!myCamera) return;
  StartCoroutine(crGlide, Glide(world, seconds));
}

Routine ControlManager_Unified::Glide(Vector2 to, float seconds) {
  Vector3 from3 = myCamera->transform().position();
  Vector2 from{from3.x, from3.y};
  // With zero or negative seconds the loop is skipped and the view stays where it is.
  for (float t = 0.0f; t < seconds;) {
    co_await NextFrame{};
    // The camera may have gone during the wait, so it is tested after each one.
    if (!myCamera) co_return;
    t += Time::unscaledDeltaTime;
    float k = std::min(t / seconds, 1.0f);
    k = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);  // eases out
    // Each position is worked out from the fixed start, not from the last frame, so a clamped
    // frame does not bend the rest of the path. Halfway through the time k is 1 - 0.125 = 0.875.
    SetCameraXY(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
    CorrectCameraPosition();
  }
}

Routine ControlManager_Unified::CoinTouchCoolTime() {
  bCoinCheckCoolTime = true;
  co_await WaitForSeconds(0.1f);
  bCoinCheckCoolTime = false;
}

void ControlManager_Unified::ColliderOff() {
  if (col) col->SetEnabled(false);
}

void ControlManager_Unified::ColliderOn() {
  if (col) col->SetEnabled(true);
}

Vector2 ControlManager_Unified::WorldPoint(Vector2 screen) const {
  return myCamera ? myCamera->ScreenToWorldPoint(Vector3(screen)).xy() : screen;
}

void ControlManager_Unified::OnPointerDown(PointerEventData& e) {
  // No tap gold while the garden is being arranged.
  if (!bCoinCheckCoolTime && !(hooks.editMode && hooks.editMode())) GetCoin(e);
  // A second finger coming down must not move the anchor of the first.
  if (Input::touchCount() <= 1 && Input::GetMouseButtonDown(0)) SetTouchStartPoint();
  if (hooks.pressed) hooks.pressed();
}

void ControlManager_Unified::GetCoin(const PointerEventData& e) {
  SoundManager::instance->RandomCoin();
  Vector2 world = WorldPoint(e.position);
  float dx = Random::Range(-1.0f, 1.0f);
  float dy = Random::Range(-1.0f, 1.0f);
  Vector3 point{world.x + dx, world.y + dy, 0.0f};
  if (hooks.tapGold) hooks.tapGold(DataManager::instance->CalTouchCoin(), point);
  StartCoroutine(crCoinTouchCoolTime, CoinTouchCoolTime());
}

void ControlManager_Unified::SetTouchStartPoint() { SetTouchStartPoint(Input::mousePosition().xy()); }

void ControlManager_Unified::SetTouchStartPoint(Vector2 screen) {
  touchStart = WorldPoint(screen);
  if (hooks.closeObjectHud) hooks.closeObjectHud();
}

void ControlManager_Unified::OnDrag(PointerEventData& e) {
  // A pinch never pans.
  if (Input::touchCount() > 1) return;
  if (!bStartDrag) {
    if (Vector2::Distance(e.position, e.pressPosition) < kDragThreshold) return;
    // Anchored where the finger went down: that point of the garden stays
    // under the finger for the whole drag.
    SetTouchStartPoint(e.pressPosition);
    bStartDrag = true;
  }
  if (!myCamera || !Input::GetMouseButton(0)) return;
  StopCoroutine(crGlide);
  // WorldPoint follows the camera, so this is just the move still owed: with the anchor at x 3 and
  // the finger over x 5, the camera goes by -2 and the anchor is under the finger again, unless
  // the bounds cut the move short.
  Vector2 delta = touchStart - WorldPoint(e.position);
  Vector3 p = myCamera->transform().position();
  SetCameraXY(p.x + delta.x, p.y + delta.y);
  CorrectCameraPosition();
}
