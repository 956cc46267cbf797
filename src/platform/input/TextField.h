#pragma once

#include <string>

#include "platform/core/PointerEvents.h"
#include "platform/render/ui/Text.h"

// A one-line box the player types into: a click gives it the keyboard
// (taking it from any other field), and while it has it, typed text is added
// and backspace takes the last character away. A secret field shows a dot
// for each character. It lets go of the keyboard when hidden.
class TextField : public Behaviour<TextField>, public IPointerClickHandler {
 public:
  std::string value;
  bool secret = false;
  std::size_t maxLength = 256;
  // Where the value (or the placeholder, while empty) is shown.
  Text* txtValue = nullptr;
  std::string placeholder;

  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;
  void RemapReferences(const CopyMap& map) override { map.Remap(txtValue); }

  void Focus();
  bool focused() const { return focused_ == this; }
  // The field that has the keyboard, if any.
  static TextField* Focused() { return focused_; }
  // What the field shows.
  std::string Shown() const;

 private:
  void Show();
  static inline TextField* focused_ = nullptr;
};
