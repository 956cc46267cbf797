#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Pixel work done on the CPU before pictures become textures.
namespace PixelWork {

// Edge pixels repeated around each packed picture.
constexpr int kPad = 1;

// RGBA bytes to the renderer's ARGB words, with the edge pixels repeated
// kPad times around, so filtering at a picture's border never reads a neighbour.
std::vector<Uint32> Extrude(const std::vector<uint8_t>& rgba, int w, int h);

// RGBA bytes to the renderer's ARGB words.
std::vector<Uint32> ToArgb(const std::vector<uint8_t>& rgba);

// RGBA pixels shrunk to ow x oh by averaging the area each new pixel covers,
// weighted by alpha so transparent pixels do not darken the edges.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh);

// RGBA pixels enlarged to ow x oh by blending the four nearest pixels,
// weighted by alpha as Shrink does.
std::vector<uint8_t> Enlarge(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh);

// RGBA pixels mirrored left to right and/or top to bottom.
std::vector<uint8_t> Mirror(const std::vector<uint8_t>& rgba, int w, int h, bool flipX, bool flipY);

}  // namespace PixelWork
