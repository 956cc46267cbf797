// The fishing screen: the water, its banks and lily pads, the glints that
// drift on it, the float with its water line and ripple ring.

#include <cmath>
#include <string>
#include <vector>

#include "Art.h"

namespace art {

namespace {

// The water and the banks are drawn coarser: they are large and soft.
constexpr double kWaterPpu = 24.0;
constexpr double kBankPpu = 48.0;
constexpr double kWaterW = 24.0, kWaterH = 40.0;

void Water(cairo_t* cr) {
  const double w = kWaterW * kWaterPpu, h = kWaterH * kWaterPpu;
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
  Rgb far = Mix(pal::kWaterDeep, pal::kShadow, 0.12), mid = pal::kWater, near = Hex(0x8ad8f0);
  cairo_pattern_add_color_stop_rgb(g, 0, far.r, far.g, far.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, near.r, near.g, near.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Soft bands of light, and still ripple lines here and there.
  Rng rng(5101);
  for (int i = 0; i < 7; ++i) {
    double y = -h / 2 + (i + 0.5) * h / 7 + rng.Uniform(-20, 20);
    Glow(cr, rng.Uniform(-w / 3, w / 3), y, w * 0.45, 26, pal::kSky, 0.16);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 46; ++i) {
    double x = rng.Uniform(-w / 2, w / 2), y = rng.Uniform(-h / 2, h / 2);
    double len = rng.Uniform(8, 22);
    cairo_move_to(cr, x - len, y);
    cairo_curve_to(cr, x - len / 2, y - 3, x + len / 2, y - 3, x + len, y);
    SetColor(cr, pal::kFoam, rng.Uniform(0.18, 0.4));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

// A wavy shore line across the width, at height y0 (pixels), waves of amp.
void ShorePath(cairo_t* cr, double width, double y0, double amp, double edgeY, uint64_t seed) {
  Rng rng(seed);
  const int n = 24;
  cairo_move_to(cr, -width / 2, edgeY);
  for (int i = 0; i <= n; ++i) {
    double x = -width / 2 + width * i / n;
    double y = y0 + amp * std::sin(i * 1.3 + 0.4) + rng.Uniform(-amp * 0.4, amp * 0.4);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, width / 2, edgeY);
  cairo_close_path(cr);
}

void Reeds(cairo_t* cr, double x, double y, double s, Rng& rng) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    double bx = x + (i - 1.5) * 7 * s, lean = rng.Uniform(-8, 8) * s, top = y - rng.Uniform(46, 70) * s;
    cairo_move_to(cr, bx, y);
    cairo_curve_to(cr, bx, y - 20 * s, bx + lean, top + 16 * s, bx + lean, top);
    InkedStroke(cr, pal::kLeafDark, 4 * s, 1.4);
    if (i % 2 == 0) {
      EllipsePath(cr, bx + lean, top + 6 * s, 4.5 * s, 11 * s);
      FillOutline(cr, pal::kSoilDark, 1.4);
    }
  }
}

// The far bank along the top edge: grass with bushes and reeds; the pivot
// is its top edge, and it reaches down to the water.
void FarBank(cairo_t* cr) {
  const double w = kWaterW * kBankPpu, u = kBankPpu;
  ShorePath(cr, w, 3.3 * u, 6, -2, 61);
  SetColor(cr, pal::kSand);
  cairo_fill(cr);
  ShorePath(cr, w, 3.0 * u, 7, -2, 61);
  FillShaded(cr, pal::kGrass, 0, 3 * u, kOutline, 0.8);
  Rng rng(62);
  for (int i = 0; i < 9; ++i) {
    double x = -w / 2 + (i + 0.5) * w / 9 + rng.Uniform(-10, 10), y = rng.Uniform(0.9, 1.6) * u;
    double r = rng.Uniform(0.7, 1.0) * u;
    EllipsePath(cr, x, y, r, r * 0.72);
    FillShaded(cr, i % 3 ? pal::kLeaf : pal::kLeafDark, y - r, y + r, kOutline, 0.9);
    if (i % 4 == 1) {
      for (int k = 0; k < 3; ++k) {
        EllipsePath(cr, x + (k - 1) * r * 0.45, y - r * 0.2 + (k % 2) * 6, 4, 4);
        FillOutline(cr, k == 1 ? pal::kPink : pal::kYellow, 1.2);
      }
    }
  }
  for (int i = 0; i < 6; ++i) Reeds(cr, -w / 2 + (i + 0.3) * w / 6, 3.2 * u, 0.9, rng);
  // Foam where the water meets the bank.
  ShorePath(cr, w, 3.3 * u, 6, 3.3 * u + 1, 61);
  cairo_new_path(cr);
  for (int i = 0; i <= 24; ++i) {
    double x = -w / 2 + w * i / 24.0, y = 3.45 * u + 5 * std::sin(i * 1.1);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  SetColor(cr, pal::kFoam, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// The near bank along the bottom edge, where the fishing cat sits: a grassy
// slope with a little wooden jetty; the pivot is its bottom edge.
void NearBank(cairo_t* cr) {
  const double w = kWaterW * kBankPpu, u = kBankPpu;
  ShorePath(cr, w, -6.9 * u, 9, 2, 71);
  SetColor(cr, pal::kSand);
  cairo_fill(cr);
  ShorePath(cr, w, -6.5 * u, 10, 2, 71);
  FillShaded(cr, pal::kGrass, -6.5 * u, 0, kOutline, 0.8);
  Rng rng(72);
  // Grass tufts and small flowers.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 40; ++i) {
    double x = rng.Uniform(-w / 2, w / 2), y = rng.Uniform(-5.8, -0.4) * u;
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * 4, y);
      cairo_line_to(cr, x + k * 7, y - 10);
    }
    SetColor(cr, pal::kGrassDark, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (i % 5 == 0) {
      EllipsePath(cr, x, y - 12, 4, 4);
      FillOutline(cr, i % 2 ? pal::kPink : pal::kWhite, 1.2);
    }
  }
  for (int i = 0; i < 5; ++i) Reeds(cr, -w / 2 + (i + 0.5) * w / 5 + 40, -6.3 * u, 1.0, rng);
  // The jetty, reaching out into the water on the right.
  double jx = 3.2 * u;
  for (int p = 0; p < 2; ++p) {
    RoundRectPath(cr, jx + p * 2.1 * u, -8.2 * u, 14, 2.6 * u, 4);
    FillShaded(cr, pal::kWoodDark, -8.2 * u, -5.6 * u);
  }
  for (int b = 0; b < 5; ++b) {
    RoundRectPath(cr, jx - 10, -8.0 * u + b * 0.52 * u, 2.5 * u, 0.46 * u, 5);
    FillShaded(cr, pal::kWood, -8.0 * u + b * 0.52 * u, -7.5 * u + b * 0.52 * u);
  }
}

void LilyPad(cairo_t* cr, int kind) {
  const double r = 40 + 8 * kind;
  // Seen from above at a slant.
  cairo_save(cr);
  cairo_scale(cr, 1, 0.66);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0.25, 2 * kPi - 0.25);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  FillShaded(cr, kind == 1 ? pal::kLeafDark : pal::kLeaf, -r, r);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 5; ++i) {
    double a = 0.9 + i * 1.1;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(a) * r * 0.8, std::sin(a) * r * 0.8 * 0.66);
  }
  SetColor(cr, pal::kGrassLight, 0.7);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  if (kind == 0) {
    // A water lily in bloom.
    for (int i = 0; i < 7; ++i) {
      double a = -kPi / 2 + (i - 3) * 0.42;
      cairo_save(cr);
      cairo_translate(cr, -6, -8);
      cairo_rotate(cr, a + kPi / 2);
      EllipsePath(cr, 0, -14, 7, 15);
      FillOutline(cr, i % 2 ? pal::kPinkLight : pal::kPink, 1.6);
      cairo_restore(cr);
    }
    EllipsePath(cr, -6, -10, 6, 5);
    FillOutline(cr, pal::kYellow, 1.4);
  }
}

void Glint(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    double y = i * 9 - 9, len = 30 - std::abs(i - 1) * 10;
    cairo_move_to(cr, -len, y);
    cairo_curve_to(cr, -len / 2, y - 5, len / 2, y - 5, len, y);
  }
  SetColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  SparklePath(cr, 26, -16, 8);
  SetColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void Ripple(cairo_t* cr) {
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_scale(cr, 1, 0.38);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 26 + i * 18, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, pal::kFoam, 0.8 - i * 0.3);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
  }
}

// The float: red cap, white belly, a thin stick with a yellow tip. The pivot
// lies 0.3 units below the middle of the body, so at rest the water line
// (the pivot's height) hides only the bottom of the belly.
void Float(cairo_t* cr) {
  const double u = kPixelsPerUnit, r = 0.36 * u, cy = -0.3 * u;
  cairo_move_to(cr, 0, cy - r + 2);
  cairo_line_to(cr, 0, cy - r - 0.55 * u);
  InkedStroke(cr, pal::kWoodDark, 4.5, 1.4);
  EllipsePath(cr, 0, cy - r - 0.58 * u, 7, 8);
  FillOutline(cr, pal::kYellow, 1.8);
  EllipsePath(cr, 0, cy, r, r);
  FillOutline(cr, pal::kWhite);
  cairo_new_path(cr);
  cairo_arc(cr, 0, cy, r, kPi, 2 * kPi);
  cairo_close_path(cr);
  FillShaded(cr, pal::kRed, cy - r, cy);
  cairo_rectangle(cr, -r, cy - 3, 2 * r, 6);
  SetColor(cr, Shade(pal::kRed, 0.3));
  cairo_fill(cr);
  EllipsePath(cr, -r * 0.38, cy - r * 0.5, r * 0.2, r * 0.12);
  SetColor(cr, pal::kWhite, 0.75);
  cairo_fill(cr);
}

// The water line's mask: everything above the pivot's height (a gentle wave
// along its foot), as wide as a rocking float needs.
void WaterLine(cairo_t* cr) {
  const double u = kPixelsPerUnit, w = 1.4 * u, h = 2.6 * u;
  cairo_move_to(cr, -w, -h);
  cairo_line_to(cr, w, -h);
  cairo_line_to(cr, w, 0);
  for (int i = 12; i >= 0; --i) cairo_line_to(cr, -w + 2 * w * i / 12.0, 2.5 * std::sin(i * 1.4));
  cairo_close_path(cr);
  SetColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void FloatRing(cairo_t* cr) {
  const double u = kPixelsPerUnit;
  cairo_save(cr);
  cairo_scale(cr, 1, 0.32);
  EllipsePath(cr, 0, 0, 0.62 * u, 0.62 * u);
  cairo_restore(cr);
  SetColor(cr, pal::kWaterDeep, 0.35);
  cairo_fill_preserve(cr);
  SetColor(cr, pal::kFoam, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.32);
  EllipsePath(cr, 0, 0, 0.9 * u, 0.9 * u);
  cairo_restore(cr);
  SetColor(cr, pal::kFoam, 0.4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

void AddFishingJobs(const Tables&, std::vector<Job>& jobs) {
  jobs.push_back({"fishing/water", [](Studio& st) {
                    st.Sprite("Sprites/Fishing/Water", Water, kWaterPpu);
                    st.Sprite("Sprites/Fishing/FarBank", FarBank, kBankPpu);
                    st.Sprite("Sprites/Fishing/NearBank", NearBank, kBankPpu);
                  }});
  jobs.push_back({"fishing/pieces", [](Studio& st) {
                    for (int i = 0; i < 3; ++i)
                      st.Sprite(
                          "Sprites/Fishing/LilyPad/" + std::to_string(i), [i](cairo_t* cr) { LilyPad(cr, i); }, 48);
                    st.Sprite("Sprites/Fishing/Glint", Glint, 48);
                    st.Sprite("Sprites/Fishing/Ripple", Ripple, 48);
                    st.Sprite("Sprites/Fishing/Float", Float);
                    st.Sprite("Sprites/Fishing/WaterLine", WaterLine);
                    st.Sprite("Sprites/Fishing/FloatRing", FloatRing);
                  }});
}

}  // namespace art
