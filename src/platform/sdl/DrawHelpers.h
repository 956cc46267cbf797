#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"

// Small pieces of arithmetic the SDL drawing classes share.
namespace DrawHelpers {

// A colour channel (0 to 1) as a byte.
inline Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The overlap of two window rectangles; empty (all zero) when they do not meet.
inline SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// A command's clip in whole window pixels.
inline SDL_Rect ClipRect(const DrawCommand& c) {
  return {int(std::floor(c.clip.x)), int(std::floor(c.clip.y)), int(std::ceil(c.clip.width)),
          int(std::ceil(c.clip.height))};
}

}  // namespace DrawHelpers
