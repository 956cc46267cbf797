#pragma once

#include "platform/core/Math.h"

// The screen in pixels and the part of it that is safe from notches.
struct Screen {
  static inline int width = 540;
  static inline int height = 1170;
  using Rect = ::Rect;
  static inline Rect safeArea{0, 0, 540, 1170};
  static void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, float(w), float(h)};
  }
};
