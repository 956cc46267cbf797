#pragma once

// Writes a drawn picture as a small PNG. A picture of at most 256 colours is
// stored with a palette, exactly; a picture of more colours is stored with a
// palette of 256 chosen for it when the result stays within kLeastQuality of
// the original (per-pixel error a player cannot see), else as full RGBA.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace art {

// libimagequant's quality scale: 100 is exact; at 95 and above a remapped
// picture differs from its drawing by about one level in 255 per channel.
constexpr int kLeastQuality = 95;

// How a picture was stored.
enum class PngKind { Palette, Quantised, Rgba };

// Writes image (Cairo's premultiplied ARGB32) to file; false when it cannot.
bool WritePng(const std::filesystem::path& file, cairo_surface_t* image, PngKind* kind = nullptr);

// The picture as straight (not premultiplied) RGBA bytes, with every fully
// transparent pixel 0, 0, 0, 0 as Cairo's own PNG writer leaves it.
std::vector<uint8_t> StraightRgba(cairo_surface_t* image);

}  // namespace art
