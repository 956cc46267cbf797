/*
 * Translates SDL events one at a time into calls on the static Input model, and reports a quit
 * request through its return value. Mouse and touch positions are scaled and flipped to a
 * bottom-left origin on the way. The finger map carries state between events: a touch down adds an
 * entry, motion looks it up and a touch up removes it. Input::typing decides whether keys edit
 * text or act as game keys.
 */
#include "platform/sdl/SdlInput.h"

#include <optional>

#include "platform/input/Input.h"

namespace {

// The keys the game listens to; Android's back key is Escape.
std::optional<KeyCode> KeyFor(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F4: return KeyCode::F4;
    case SDLK_F12: return KeyCode::F12;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_LEFT:
    case SDLK_a: return KeyCode::Left;
    case SDLK_RIGHT:
    case SDLK_d: return KeyCode::Right;
    case SDLK_UP:
    case SDLK_w: return KeyCode::Up;
    case SDLK_DOWN:
    case SDLK_s: return KeyCode::Down;
    // SDL names a key by its unshifted symbol, so where plus is Shift and equals, the press
    // arrives as equals.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    default: return std::nullopt;
  }
}

}  // namespace

// Gives a known finger its existing id; an unknown one gets -1 unless create is set.
int SdlInput::PointerFor(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  // The break skips the increment, so id stays on the free number: with 0 and 2 in use, it stops
  // at 1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, p] : fingers_)
      if (p == id) taken = true;
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

bool SdlInput::Handle(const SDL_Event& e, int windowWidth, int windowHeight) {
  // Input positions count from the bottom-left corner in drawing pixels.
  auto mouse = [&](int x, int y) { return Vector2{float(x) * scaleX_, float(Screen::height) - float(y) * scaleY_}; };
  // SDL gives touch positions as fractions of the window, hence the extra multiplication by its
  // size: y 0.25 in a 400-high window at scale 2 lies 200 drawing pixels below the top.
  auto finger = [&](float x, float y) {
    return Vector2{x * float(windowWidth) * scaleX_, float(Screen::height) - y * float(windowHeight) * scaleY_};
  };
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        Input::PointerDown(0, mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        Input::PointerUp(0, mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(0, mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // preciseY keeps the fractions of a notch that smooth wheels and touchpads send.
        float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : float(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        Input::Wheel(notches);
      }
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
        Input::PointerDown(PointerFor(e.tfinger.fingerId, true), finger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        int id = PointerFor(e.tfinger.fingerId, false);
        if (id >= 0) Input::PointerMove(id, finger(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        int id = PointerFor(e.tfinger.fingerId, false);
        if (id >= 0) Input::PointerUp(id, finger(e.tfinger.x, e.tfinger.y));
        // Erased only after PointerUp has used the id, which the next new finger may then take.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_TEXTINPUT:
      if (Input::typing) Input::TypeText(e.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats pass here, so holding backspace keeps erasing.
      if (Input::typing && e.key.keysym.sym == SDLK_BACKSPACE) {
        if (e.type == SDL_KEYDOWN) Input::EraseText();
        break;
      }
      // While a field has the keyboard, only the back key and the function keys act.
      if (Input::typing && KeyFor(e.key.keysym.sym) != KeyCode::Escape && e.key.keysym.sym != SDLK_F3 &&
          e.key.keysym.sym != SDLK_F4 && e.key.keysym.sym != SDLK_F11 && e.key.keysym.sym != SDLK_F12)
        break;
      if (std::optional<KeyCode> key = KeyFor(e.key.keysym.sym)) {
        if (e.type == SDL_KEYUP)
          Input::KeyUp(*key);
        else if (!e.key.repeat)
          Input::KeyDown(*key);
      }
      break;
    default: break;
  }
  return true;
}
