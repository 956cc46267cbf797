#pragma once

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

// Setters for the parts of a panel that a panel may go without (a look that
// only some panels have, a hand that is not out yet): each does nothing when
// the part is missing.

inline void Show(GameObject* part, bool shown) {
  if (part) part->SetActive(shown);
}

// The object a component sits on.
template <class C>
requires std::is_base_of_v<Component, C>
void Show(C* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

inline void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

inline void SetSprite(Image* image, Sprite* sprite) {
  if (image) image->sprite = sprite;
}

// A gauge's fill, kept within 0 to 1.
inline void SetFill(Image* gauge, double fill) {
  if (gauge) gauge->fillAmount = float(std::clamp(fill, 0.0, 1.0));
}

inline void SetInteractable(Button* button, bool on) {
  if (button) button->interactable = on;
}
