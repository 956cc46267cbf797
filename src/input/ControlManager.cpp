/*
 * Moves one object along x, by hand or by a tween to one of three stops. A press ends the running
 * slide and notes the pointer's x, Update feeds the drag while the press lasts, and the release
 * chooses a stop from where the object stands. The MoveTo methods set state as the slide begins,
 * so it names the target page before the object arrives.
 */
#include "input/ControlManager.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

void ControlManager::SetStart() {
  SlideTo(kSecondPageStart, 0.0f);
  state = 1;
}

void ControlManager::OnMouseDown(float screenX) {
  StopSlide();
  lastMouseX_ = screenX;
}

void ControlManager::OnMouseDrag(float screenX) {
  // Relative to the last x seen: 100 pixels to the right move the object 0.3 units.
  SetX(transform().position().x + (screenX - lastMouseX_) * kDragScale);
  lastMouseX_ = screenX;
}

void ControlManager::OnMouseUp() {
  float x = transform().position().x;
  // Released at 1.0 it goes to 2.8, at 0.0 to -2.8, and at -9 back to -8.4375.
  if (x >= 0.5f) {
    MoveTo0();
  } else if (x > kSecondPageStart) {
    MoveTo1start();
  } else if (x < kSecondPageEnd) {
    MoveTo1end();
  }
  // Released on the second page itself: it stays there.
}

void ControlManager::OnPointerDown(PointerEventData& e) {
  if (e.pointerId != 0) return;
  held_ = true;
  OnMouseDown(e.position.x);
}

void ControlManager::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != 0 || !held_) return;
  held_ = false;
  OnMouseUp();
}

void ControlManager::Update() {
  if (held_ && Input::GetMouseButton(0)) OnMouseDrag(Input::mousePosition().x);
}

void ControlManager::MoveTo0() {
  state = 0;
  SlideTo(kFirstPage, doMoveSpeed);
}

void ControlManager::MoveTo1start() {
  state = 1;
  SlideTo(kSecondPageStart, doMoveSpeed);
}

void ControlManager::MoveTo1end() {
  state = 1;
  SlideTo(kSecondPageEnd, doMoveSpeed);
}

void ControlManager::StopSlide() {
  // A running slide finishes at once: the object stands at its target.
  slide_.Pause();
  slide_.Kill(true);
}

void ControlManager::SlideTo(float x, float duration) {
  StopSlide();
  // SetStart comes this way with 0, so the object is in place at once, with no tween.
  if (duration <= 0.0f) {
    SetX(x);
    return;
  }
  Transform& t = transform();
  slide_ = Tweens::To(&t, std::function<float()>([&t] { return t.position().x; }),
                      std::function<void(float)>([this](float v) { SetX(v); }), x, duration);
}

void ControlManager::SetX(float x) {
  Vector3 p = transform().position();
  transform().SetPosition({x, p.y, p.z});
}
