#pragma once

#include <SDL.h>

#include <map>

// Turns SDL's mouse, touch, wheel and key events into the one input model.
// The mouse is pointer 0; fingers take the lowest free pointer ids, so a lone
// finger is pointer 0 too. Events that SDL makes up from the other kind
// (mouse events from touches, touches from the mouse) are dropped, so one
// press is one press.
class SdlInput {
 public:
  // Window pixels to drawing pixels (high-DPI windows draw more pixels than they report).
  void SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  // Returns false for a quit request.
  bool Handle(const SDL_Event& e, int windowWidth, int windowHeight);

 private:
  int PointerFor(SDL_FingerID finger, bool create);
  std::map<SDL_FingerID, int> fingers_;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
};
