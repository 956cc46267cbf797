/*
 * Turns colours and simple shapes into Cairo drawing. Colours are mixed as doubles from 0 to 1,
 * and outline colours are derived from the fill by Ink, so callers pass one colour. Path functions
 * add a shape to the context's current path; a fill or stroke function then paints that path and
 * leaves it empty, so the path is the state passed between them. Random numbers and text hashes
 * depend only on the seed or text and fixed constants.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Rgb Hex(uint32_t rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

// At most one '#' is dropped, so "##12345" still has six characters left but fails on the second
// '#'.
std::optional<Rgb> ParseHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  uint32_t value = 0;
  for (char ch : text) {
    int digit;
    if (ch >= '0' && ch <= '9')
      digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      digit = ch - 'A' + 10;
    else
      return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return Hex(value);
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range can push channels out of 0
// to 1.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Light(Rgb c, double t) { return Mix(c, pal::kWarmLight, t); }
Rgb Shade(Rgb c, double t) { return Mix(c, pal::kShadow, t); }

Rgb Ink(Rgb fill) {
  // Very dark fills get a lighter soft edge, so that they still read.
  if (Luma(fill) < 0.2) return Mix(fill, Hex(0x7a6a8a), 0.55);
  Rgb dark = Mix(fill, Hex(0x1e1424), 0.62);
  // The fill keeps 0.38 of itself in the first mix and 0.65 of that here, about a quarter, so the
  // outline still hints at its hue.
  return Mix(dark, pal::kInk, 0.35);
}

double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void FillOutline(cairo_t* cr, Rgb c, double lineWidth, double alpha) {
  SetColor(cr, c, alpha);
  // The path is kept for the stroke, which is centred on the edge and so covers the outer
  // lineWidth / 2 of the fill.
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(c), alpha);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void FillShaded(cairo_t* cr, Rgb c, double y0, double y1, double lineWidth, double amount) {
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb top = Light(c, 0.22 * amount);
  Rgb bottom = Shade(c, 0.2 * amount);
  cairo_pattern_add_color_stop_rgb(pat, 0, top.r, top.g, top.b);
  // The plain colour sits above the middle: with y0 = 0 and y1 = 100 it falls at y = 45.
  cairo_pattern_add_color_stop_rgb(pat, 0.45, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(pat, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
  if (lineWidth > 0) {
    SetColor(cr, Ink(c));
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    // The fill kept the path, so it is dropped here; otherwise the next shape would be added to
    // it.
    cairo_new_path(cr);
  }
}

void InkedStroke(cairo_t* cr, Rgb c, double width, double lineWidth) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Ink(c));
  // Both strokes share a centre line, so a width of 10 with lineWidth 2.4 gives 14.8 below and a
  // 2.4 rim on each side.
  cairo_set_line_width(cr, width + 2 * lineWidth);
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Glow(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha) {
  // A zero scale cannot be inverted and would put the context into an error state that stops all
  // later drawing.
  if (rx <= 0 || ry <= 0) return;
  // cairo_save does not cover the path, so the current path must be empty or it is filled with the
  // glow too.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(pat, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(pat, 0.55, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(pat, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, pat);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  cairo_restore(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // Points are transformed as they are added, so the ellipse survives the restore and a later
  // stroke has an even width.
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps the corners from overlapping: a 40 by 10 box with r = 8 gets 5, which makes a pill.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double x, double y, double rOuter, double rInner, int points, double rotation) {
  // Slightly rounded points read softer at small sizes.
  std::vector<double> xy;
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? rOuter : rInner;
    // Tips and notches alternate in equal steps: 5 points give 10 vertices, 36 degrees apart.
    double a = rotation + i * kPi / points;
    xy.push_back(x + r * std::cos(a));
    xy.push_back(y + r * std::sin(a));
  }
  BlobPath(cr, xy.data(), points * 2, 0.08);
}

void GearPath(cairo_t* cr, int teeth, double rOuter, double rInner, double halfWidth, double hole) {
  // Unlike the other shapes this one discards any path already open.
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    double a = i * kPi / teeth;
    double r = (i % 2 == 0) ? rOuter : rInner;
    // Neighbouring centres are kPi / teeth apart, so halfWidth must stay under half of that, about
    // 0.196 for 8 teeth, or the edges cross.
    cairo_line_to(cr, std::cos(a - halfWidth) * r, std::sin(a - halfWidth) * r);
    cairo_line_to(cr, std::cos(a + halfWidth) * r, std::sin(a + halfWidth) * r);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Wound against the outer edge, so Cairo's default winding rule leaves the hole empty.
  cairo_arc_negative(cr, 0, 0, hole, 2 * kPi, 0);
}

void HeartPath(cairo_t* cr, double x, double y, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + s * 0.9);
  cairo_curve_to(cr, x - s * 1.25, y + s * 0.05, x - s * 0.95, y - s * 0.95, x, y - s * 0.38);
  cairo_curve_to(cr, x + s * 0.95, y - s * 0.95, x + s * 1.25, y + s * 0.05, x, y + s * 0.9);
  cairo_close_path(cr);
}

// n counts points, not doubles, and must be at least 1 because the index wrap divides by it.
void BlobPath(cairo_t* cr, const double* xy, int n, double tension) {
  // Catmull-Rom through the points, closed.
  auto px = [&](int i) { return xy[2 * ((i % n + n) % n)]; };
  auto py = [&](int i) { return xy[2 * ((i % n + n) % n) + 1]; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, px(0), py(0));
  for (int i = 0; i < n; ++i) {
    // The handle follows the line between the two neighbours, so a tension of 0 gives straight
    // edges and a larger one rounder corners.
    double c1x = px(i) + (px(i + 1) - px(i - 1)) * tension;
    double c1y = py(i) + (py(i + 1) - py(i - 1)) * tension;
    double c2x = px(i + 1) - (px(i + 2) - px(i)) * tension;
    double c2y = py(i + 1) - (py(i + 2) - py(i)) * tension;
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, px(i + 1), py(i + 1));
  }
  cairo_close_path(cr);
}

void SparklePath(cairo_t* cr, double x, double y, double r) {
  // Small next to r, so the handles lie near the centre and the sides curve inwards between four
  // sharp tips.
  double k = r * 0.22;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + k * 0.4, y - k, x + k, y - k * 0.4, x + r, y);
  cairo_curve_to(cr, x + k, y + k * 0.4, x + k * 0.4, y + k, x, y + r);
  cairo_curve_to(cr, x - k * 0.4, y + k, x - k, y + k * 0.4, x - r, y);
  cairo_curve_to(cr, x - k, y - k * 0.4, x - k * 0.4, y - k, x, y - r);
  cairo_close_path(cr);
}

// A zero state would return zero for ever; the constant added in the constructor keeps seed 0 away
// from it.
uint64_t Rng::Next() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits fill a double's precision exactly, and dividing by 2^53 gives a fraction from 0
// to just under 1.
double Rng::Uniform(double a, double b) { return a + (b - a) * static_cast<double>(Next() >> 11) / 9007199254740992.0; }

int Rng::Int(int a, int b) {
  // An empty range returns a without drawing a number, so the sequence does not move on.
  if (b <= a) return a;
  return a + static_cast<int>(Next() % static_cast<uint64_t>(b - a));
}

uint64_t HashText(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  // Read as unsigned so that bytes above 127 hash alike whether or not plain char is signed.
  for (unsigned char ch : text) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace art
