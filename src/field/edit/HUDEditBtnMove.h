#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PointerEvents.h"
#include "platform/core/Tween.h"

class Transform;

// The edit HUD's move button: dragging it carries the edited object from
// lattice point to lattice point under the pointer. The object glides to
// each point rather than jumping. Only the pointer that pressed the button
// moves it.
class HUDEditBtnMove : public Behaviour<HUDEditBtnMove>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler {
 public:
  // The lattice's steps (scene values) and their inverses.
  float Kx = 1.0f;
  float Ky = 1.0f;
  float Kax = 1.0f;
  float Kay = 1.0f;
  // Seconds the object takes to reach a lattice point.
  float glideSeconds = 0.08f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  // Whether the edited object stands still where it is, and the physics has
  // counted its contacts there since it last moved or turned.
  bool Settled() const;
  // Counts the glides begun, so a waiting press can tell the object moved.
  int Moves() const { return moves_; }

 private:
  // The edit HUD is a child of the edited object.
  Transform* Edited() const;

  int dragPointer_ = -1;
  bool gliding_ = false;
  int moves_ = 0;
  Vector3 goal_{};
  TweenRef glide_;
  // Where the object stood and how it was turned at the last physics step.
  bool stepped_ = false;
  Vector3 seenAt_{};
  Vector3 seenScale_{};
};
