/*
 * Keeps two flags, pressed and inside, from pointer events and turns them into a tint on the
 * target graphic. ApplyLook also runs each LateUpdate, so a change to interactable or to a canvas
 * group above shows without a pointer event.
 */
#include "platform/render/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/render/ui/CanvasGroup.h"

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyLook();
}

void Button::OnDisable() {
  // A button disabled while held must not come back looking pressed.
  pressed_ = inside_ = false;
  if (targetGraphic) targetGraphic->stateTint = Color::white();
}

bool Button::IsInteractable() const {
  if (!interactable) return false;
  // Starts at the button's own object; a disabled group has no say.
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

void Button::ApplyLook() {
  if (!targetGraphic) return;
  if (!IsInteractable())
    targetGraphic->stateTint = disabledColor;
  else if (pressed_ && inside_)
    targetGraphic->stateTint = pressedColor;
  else
    targetGraphic->stateTint = normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = inside_ = true;
  ApplyLook();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyLook();
}

void Button::OnPointerExit(PointerEventData&) {
  inside_ = false;
  ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}
