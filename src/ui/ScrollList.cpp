#include "ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"

namespace {

// An offset past an end, as it shows under a finger that pulled it there:
// the further it is pulled, the less it follows.
float Rubber(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overshoot < 0 ? -1.0f : 1.0f;
  return sign * (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize;
}

}  // namespace

float ScrollList::UnitsPerPixel() const {
  auto* view = GetComponent<RectTransform>();
  if (!view) return 1;
  Vector3 c[4];
  view->GetWorldCorners(c);
  float pixels = c[2].y - c[0].y;
  return pixels > 0 ? view->rect().height / pixels : 1;
}

bool ScrollList::PointerInside() const {
  auto* view = GetComponent<RectTransform>();
  if (!view) return false;
  Vector3 c[4];
  view->GetWorldCorners(c);
  Vector3 m = Input::mousePosition();
  return m.x >= c[0].x && m.x <= c[2].x && m.y >= c[0].y && m.y <= c[2].y;
}

float ScrollList::Offset() const { return content ? content->anchoredPosition.y : 0; }

float ScrollList::MaxOffset() const {
  auto* view = GetComponent<RectTransform>();
  if (!content || !view) return 0;
  return std::max(0.0f, content->rect().height - view->rect().height);
}

void ScrollList::SetOffset(float offset) {
  if (content) content->anchoredPosition.y = offset;
}

void ScrollList::OnBeginDrag(PointerEventData& e) {
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = Offset();
  dragStartY_ = e.position.y;
}

void ScrollList::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  float units = UnitsPerPixel();
  // Screen y grows upwards: a finger moving up pulls the list up.
  float wanted = dragStartOffset_ + (e.position.y - dragStartY_) * units;
  float top = 0, bottom = MaxOffset();
  float view = GetComponent<RectTransform>()->rect().height;
  if (wanted < top) wanted = top + Rubber(wanted - top, view);
  if (wanted > bottom) wanted = bottom + Rubber(wanted - bottom, view);
  float dt = Time::unscaledDeltaTime;
  if (dt > 0) {
    // Smoothed over the last few moves, so a flick keeps its speed.
    float now = (wanted - Offset()) / dt;
    velocity_ = velocity_ * 0.5f + now * 0.5f;
  }
  SetOffset(wanted);
}

void ScrollList::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollList::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollList::Update() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime;
  float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel != 0 && !dragging_ && PointerInside()) {
    velocity_ = 0;
    // The axis moves 0.1 a notch; turned away from the player it shows what
    // lies above.
    SetOffset(std::clamp(Offset() - wheel * 10.0f * wheelStep, 0.0f, MaxOffset()));
  }
  if (dragging_ || dt <= 0) return;

  float offset = Offset();
  float top = 0, bottom = MaxOffset();
  if (offset < top || offset > bottom) {
    // Past an end: spring back, however it was moving.
    float target = offset < top ? top : bottom;
    float keep = std::exp(-dt / std::max(elasticity, 0.01f) * 3.0f);
    float next = target + (offset - target) * keep;
    if (std::abs(next - target) < 0.5f) next = target;
    velocity_ = 0;
    SetOffset(next);
    return;
  }
  if (velocity_ == 0) return;
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::abs(velocity_) < 1.0f) velocity_ = 0;
  // Gliding into an end carries on a little past it, then springs back.
  SetOffset(offset + velocity_ * dt);
}
