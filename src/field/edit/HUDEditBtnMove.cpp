#include "field/edit/HUDEditBtnMove.h"

#include <algorithm>

#include "field/edit/EditManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// A pressed or moved picture is drawn above everything.
constexpr int kRaisedOrder = 200;
// The object stands this far in front of the camera's plane.
constexpr float kInFrontOfCamera = 9.0f;

}  // namespace

void HUDEditBtnMove::Awake() {
  Kax = 1.0f / Kx;
  Kay = 1.0f / Ky;
}

void HUDEditBtnMove::OnEnable() {
  // A new edit: nothing held, nothing gliding, contacts not yet counted.
  dragPointer_ = -1;
  gliding_ = false;
  stepped_ = false;
}

void HUDEditBtnMove::OnDisable() { glide_.Kill(); }

Transform* HUDEditBtnMove::Edited() const {
  GameObject* hud = gameObject()->parent();
  GameObject* edited = hud ? hud->parent() : nullptr;
  return edited ? &edited->transform : nullptr;
}

void HUDEditBtnMove::FixedUpdate() {
  // The physics step follows at once and counts the contacts here.
  Transform* edited = Edited();
  if (!edited || gliding_) {
    stepped_ = false;
    return;
  }
  stepped_ = true;
  seenAt_ = edited->position();
  seenScale_ = edited->localScale;
}

bool HUDEditBtnMove::Settled() const {
  Transform* edited = Edited();
  return edited && stepped_ && !gliding_ && edited->position() == seenAt_ && edited->localScale == seenScale_;
}

void HUDEditBtnMove::OnPointerDown(PointerEventData& e) {
  // A second finger does not take the object from the first.
  bool held = dragPointer_ >= 0 && EventSystem::current && EventSystem::current->Pointer(dragPointer_);
  if (!held) dragPointer_ = e.pointerId;
}

void HUDEditBtnMove::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == dragPointer_) dragPointer_ = -1;
}

void HUDEditBtnMove::OnDrag(PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  Transform* edited = Edited();
  Camera* camera = Camera::main;
  if (!edited || !camera) return;
  const auto& children = edited->gameObject()->children();
  if (!children.empty())
    if (SpriteRenderer* picture = children.front()->GetComponent<SpriteRenderer>())
      picture->sortingOrder = kRaisedOrder;

  // A pointer that left the window counts at the window's edge, so the
  // object stays in view.
  Vector2 screen{std::clamp(e.position.x, 0.0f, float(Screen::width)),
                 std::clamp(e.position.y, 0.0f, float(Screen::height))};
  Vector3 w = camera->ScreenToWorldPoint(Vector3(screen));
  w.z = camera->transform().position().z;
  Vector2 snapped = EditManager::SnapPoint(w.xy(), Kx, Ky);
  Vector3 goal{snapped.x, snapped.y, w.z + kInFrontOfCamera};
  if (goal == goal_ && (gliding_ || edited->position() == goal)) return;

  goal_ = goal;
  glide_.Kill();
  ++moves_;
  gliding_ = true;
  stepped_ = false;
  glide_ = Tweens::Move(*edited, goal, glideSeconds).SetEase(Ease::OutCubic).OnComplete([this] { gliding_ = false; });
}
