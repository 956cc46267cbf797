#include "platform/input/TextField.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/input/Input.h"
#include "platform/io/Utf8.h"

namespace {

std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void DropLastCharacter(std::string& utf8) {
  while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.pop_back();
  if (!utf8.empty()) utf8.pop_back();
}

}  // namespace

void TextField::Focus() {
  focused_ = this;
  Input::typing = true;
  Show();
}

void TextField::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled()) Focus();
}

void TextField::OnDisable() {
  if (focused_ == this) {
    focused_ = nullptr;
    Input::typing = false;
  }
  Show();
}

void TextField::Update() {
  if (focused()) {
    for (int i = 0; i < Input::ErasedCount(); ++i) DropLastCharacter(value);
    // Line breaks and other control characters are not part of a one-line value.
    for (char c : Input::TypedText()) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
      if (Characters(value) >= maxLength && (static_cast<unsigned char>(c) & 0xC0) != 0x80) break;
      value += c;
    }
  }
  Show();
}

std::string TextField::Shown() const {
  std::string shown;
  if (secret) {
    for (std::size_t i = Characters(value); i > 0; --i) shown += "*";
  } else {
    shown = value;
  }
  if (focused())
    shown += "|";
  else if (value.empty())
    shown = placeholder;
  return shown;
}

void TextField::Show() {
  if (txtValue) txtValue->text = Shown();
}

#ifdef __EMSCRIPTEN__
// On the page, while a field has the keyboard, the page's cloud.js hands
// each typed character here itself (SDL's page port drops some, such as '/').
extern "C" {

EMSCRIPTEN_KEEPALIVE int PurrvaleTyping() { return Input::typing ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void PurrvaleType(unsigned codePoint) {
  if (codePoint < 0x20 || codePoint == 0x7f || codePoint > 0x10FFFF) return;
  std::string utf8;
  AppendUtf8(utf8, codePoint);
  Input::TypeText(utf8);
}

EMSCRIPTEN_KEEPALIVE void PurrvaleErase() { Input::EraseText(); }
}
#endif
