#pragma once

// Plants shared by the decoration objects and the garden scenery.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "Paint.h"

namespace art {

bool IsPlant(const std::string& art);
// Draws the plant standing at the origin; size scales it (1 = one cell).
void DrawPlant(cairo_t* cr, const std::string& art, double size, const Rgb* tint, uint64_t seed);
// A small tuft of grass at the origin.
void DrawGrassTuft(cairo_t* cr, int variant);

}  // namespace art
