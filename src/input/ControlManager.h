#pragma once

#include "platform/core/PointerEvents.h"
#include "platform/core/Tween.h"
#include "startup/Singleton.h"

// The older two-page pager: the player slides this object sideways with the
// mouse between a first page at x = 2.8 (state 0) and a second page that
// starts at x = -2.8 and ends at x = -8.4375 (state 1). On release it slides
// to the page the release points at.
class ControlManager : public Manager<ControlManager>, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr float kFirstPage = 2.8f;
  static constexpr float kSecondPageStart = -2.8f;
  static constexpr float kSecondPageEnd = -8.4375f;
  // World units the object moves per pixel of mouse movement.
  static constexpr float kDragScale = 0.003f;

  float doMoveSpeed = 0.5f;
  int state = 0;

  // Jumps to the second page's start without registering.
  void SetStart();
  void ZoomUpdate() {}

  // The mouse on the object: a press, each frame it is held, the release.
  void OnMouseDown(float screenX);
  void OnMouseDrag(float screenX);
  void OnMouseUp();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Update() override;

  void MoveTo0();
  void MoveTo1start();
  void MoveTo1end();

 protected:
  void Wake() override { SetStart(); }

 private:
  void SlideTo(float x, float duration);
  void StopSlide();
  void SetX(float x);

  TweenRef slide_;
  float lastMouseX_ = 0.0f;
  bool held_ = false;
};
