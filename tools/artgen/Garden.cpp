// The garden itself: the island of grass with its cliff and the water
// around it, the fishing lake, grass tufts, trees and bushes for the edges,
// path tiles, hedges, and the edit-mode cell pictures.

#include <cmath>
#include <vector>

#include "Art.h"
#include "Iso.h"
#include "Scenery.h"

namespace art {

namespace {

// The ground picture is large, so it is drawn at half the world scale.
constexpr double kGroundPpu = 48;
// The island in world units (x right, y up) and the area the picture covers.
constexpr double kIslandX0 = -23, kIslandX1 = 20, kIslandY0 = -17, kIslandY1 = 14.5;
// The view leaves water around the island: 8 units left and right, 7 below and 5.5 above. At 48
// pixels a unit it is 2832 by 2112 pixels.
constexpr double kViewX0 = -31, kViewX1 = 28, kViewY0 = -24, kViewY1 = 20;

// Turns world units into picture pixels. World y points up and cairo's y points down, hence the
// minus: the island's top edge at 14.5 becomes -696, its bottom edge at -17 becomes 816.
struct Map {
  double x(double wx) const { return wx * kGroundPpu; }
  double y(double wy) const { return -wy * kGroundPpu; }
};

// Lays the island's outline, moved down by drop pixels. Ground calls it with different drops to
// stack the cliff under the lawn, so all layers share one shape.
void IslandPath(cairo_t* cr, double drop) {
  Map m;
  double r = 4.5 * kGroundPpu;
  RoundRectPath(cr, m.x(kIslandX0), m.y(kIslandY1) + drop, m.x(kIslandX1) - m.x(kIslandX0),
                m.y(kIslandY0) - m.y(kIslandY1), r);
}

void Ground(cairo_t* cr) {
  Map m;
  // One generator serves the whole picture in sequence. Adding or removing a draw anywhere shifts
  // each later wave, patch, flower and grass tuft.
  Rng rng(2024);
  // Water all around.
  cairo_rectangle(cr, m.x(kViewX0), m.y(kViewY1), m.x(kViewX1) - m.x(kViewX0), m.y(kViewY0) - m.y(kViewY1));
  // The colour is flat within 10 units of the centre and again beyond 32, because cairo extends a
  // gradient's end colours. The corners of the view, up to about 37 units out, rely on that.
  cairo_pattern_t* sea =
      cairo_pattern_create_radial(m.x(-1.5), m.y(-1), 10 * kGroundPpu, m.x(-1.5), m.y(-1), 32 * kGroundPpu);
  Rgb a = Hex(0x7fd0ee), b = Hex(0x4d9fd8);
  cairo_pattern_add_color_stop_rgb(sea, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(sea, 1, b.r, b.g, b.b);
  cairo_set_source(cr, sea);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
  for (int i = 0; i < 160; ++i) {
    double x = rng.Uniform(kViewX0, kViewX1), y = rng.Uniform(kViewY0, kViewY1);
    // Waves that would start on the island are dropped, so fewer than 160 appear. The margin is 3
    // units at the bottom but 1 elsewhere, since the cliff and its foam reach almost 2 units below
    // the lawn.
    if (x > kIslandX0 - 1 && x < kIslandX1 + 1 && y > kIslandY0 - 3 && y < kIslandY1 + 1) continue;
    double w = rng.Uniform(0.4, 1.2) * kGroundPpu;
    cairo_move_to(cr, m.x(x) - w, m.y(y));
    cairo_curve_to(cr, m.x(x) - w / 2, m.y(y) - 6, m.x(x) + w / 2, m.y(y) - 6, m.x(x) + w, m.y(y));
    SetColor(cr, pal::kFoam, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Foam where the cliff meets the water.
  IslandPath(cr, 1.6 * kGroundPpu);
  SetColor(cr, pal::kFoam, 0.55);
  // The stroke is centred on a drop of 1.6 and reaches 0.35 to either side. The cliff painted next
  // hides what lies above 1.5, leaving about 0.45 units of foam below it.
  cairo_set_line_width(cr, 0.7 * kGroundPpu);
  cairo_stroke(cr);
  // The cliff: earth in layers under the grass.
  IslandPath(cr, 1.5 * kGroundPpu);
  // The layers go from the lowest to the highest, each covering the upper part of the one before.
  // With drops of 1.5, 0.95, 0.45 and finally 0 for the lawn, strips of 0.55, 0.5 and 0.45 units
  // stay visible.
  SetColor(cr, Hex(0x9a6b4e));
  cairo_fill(cr);
  IslandPath(cr, 0.95 * kGroundPpu);
  SetColor(cr, Hex(0xb27e5a));
  cairo_fill(cr);
  IslandPath(cr, 0.45 * kGroundPpu);
  SetColor(cr, Hex(0xc8936a));
  cairo_fill(cr);
  IslandPath(cr, 1.5 * kGroundPpu);
  SetColor(cr, Ink(Hex(0x9a6b4e)));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The lawn.
  IslandPath(cr, 0);
  cairo_save(cr);
  // The clip keeps the patches, checker, clover and edge shading on the lawn until the matching
  // restore. The preserve variant keeps the path, which the fill below still needs.
  cairo_clip_preserve(cr);
  SetColor(cr, pal::kGrass);
  cairo_fill(cr);
  // Soft patches of lighter and darker grass.
  for (int i = 0; i < 60; ++i) {
    double x = rng.Uniform(kIslandX0, kIslandX1), y = rng.Uniform(kIslandY0, kIslandY1);
    double r = rng.Uniform(2.5, 6) * kGroundPpu;
    Glow(cr, m.x(x), m.y(y), r, r * 0.55, i % 2 ? pal::kGrassLight : pal::kGrassDark, 0.22);
  }
  // A faint mown checker along the garden's cell grid (two cells a square).
  for (int i = -40; i < 40; ++i) {
    for (int j = -40; j < 40; ++j) {
      // Comparing with 0 rather than 1 matters for negative cells: in C++ (-1) % 2 is -1, which
      // still counts as odd here.
      if ((i + j) % 2 != 0) continue;
      auto corner = [&](double ci, double cj) { return std::pair{m.x((cj - ci) * 1.024), m.y((cj + ci) * 0.54)}; };
      // Square (i, j) spans cells 2i and 2i + 1 each way, with edges half a cell out from the cell
      // centres. For i = j = 0 the corners are (0, -0.54), (-2.048, 0.54), (0, 1.62) and (2.048,
      // 0.54) in world units.
      auto [x0, y0] = corner(2 * i - 0.5, 2 * j - 0.5);
      auto [x1, y1] = corner(2 * i + 1.5, 2 * j - 0.5);
      auto [x2, y2] = corner(2 * i + 1.5, 2 * j + 1.5);
      auto [x3, y3] = corner(2 * i - 0.5, 2 * j + 1.5);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
      cairo_line_to(cr, x2, y2);
      cairo_line_to(cr, x3, y3);
      cairo_close_path(cr);
    }
  }
  // All squares are gathered in one path and filled once; those beyond the lawn fall to the clip.
  SetColor(cr, pal::kWhite, 0.05);
  cairo_fill(cr);
  // Clover and tiny flowers.
  for (int i = 0; i < 900; ++i) {
    double x = m.x(rng.Uniform(kIslandX0, kIslandX1)), y = m.y(rng.Uniform(kIslandY0, kIslandY1));
    int kind = rng.Int(0, 10);
    // Kinds 0 to 5 become a small blade, odd ones dark and even ones light. The rest are flowers:
    // 8 pink, 9 yellow, otherwise white.
    if (kind < 6) {
      cairo_move_to(cr, x - 3, y);
      cairo_curve_to(cr, x - 1, y - 4, x + 1, y - 4, x + 3, y);
      SetColor(cr, kind % 2 ? pal::kGrassDark : pal::kGrassLight, 0.7);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    } else {
      EllipsePath(cr, x, y, 2.2, 1.8);
      SetColor(cr, kind == 9 ? pal::kYellow : kind == 8 ? pal::kPinkLight : pal::kWhite, 0.9);
      cairo_fill(cr);
    }
  }
  // Depth: the lawn darkens a little towards its far and side edges.
  {
    // The centre lies 3 units below the island's middle, so the far edge gets darker than the near
    // one. Midway along the top the alpha is about 0.31, along the bottom about 0.13.
    double cx = m.x((kIslandX0 + kIslandX1) / 2), cy = m.y((kIslandY0 + kIslandY1) / 2 - 3);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.72);
    cairo_pattern_t* v = cairo_pattern_create_radial(0, 0, 12 * kGroundPpu, 0, 0, 30 * kGroundPpu);
    Rgb d = pal::kGrassDark;
    cairo_pattern_add_color_stop_rgba(v, 0, d.r, d.g, d.b, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, d.r, d.g, d.b, 0.4);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_restore(cr);
  }
  // A lighter lip along the edge.
  IslandPath(cr, 0);
  SetColor(cr, pal::kGrassLight, 0.8);
  // The clip still holds, so the outer half of this stroke is cut off and a lip of 0.25 units, 12
  // pixels, remains.
  cairo_set_line_width(cr, 0.5 * kGroundPpu);
  cairo_stroke(cr);
  // Lifting the clip before the last outline lets it show at its full width of 3.
  cairo_restore(cr);
  IslandPath(cr, 0);
  SetColor(cr, Ink(pal::kGrass));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Grass hanging over the cliff at the bottom edge.
  for (double x = kIslandX0 + 4; x < kIslandX1 - 4; x += rng.Uniform(0.6, 1.2)) {
    // The tufts start and stop 4 units in from the sides, because the edge curves upwards in the
    // corners.
    double px = m.x(x), py = m.y(kIslandY0);
    EllipsePath(cr, px, py + 2, rng.Uniform(8, 16), rng.Uniform(5, 9));
    SetColor(cr, pal::kGrass);
    cairo_fill(cr);
  }
}

// Draws the lake around its pivot in pixels with y pointing down, so negative y is the far shore.
// Work goes from the widest ring inwards, then to the things that lie on the water and the shore.
void Lake(cairo_t* cr) {
  Rng rng(77);
  const int n = 40;
  // Builds the shore outline, widened by grow world units. The depth grows by only 0.55 of that,
  // close to the lake's own 2.4 to 4.4. The wobble uses whole multiples of the angle, so the curve
  // closes without a step, and no random numbers, so the rings nest.
  auto ring = [&](double grow, double) {
    std::vector<double> xy;
    for (int i = 0; i < n; ++i) {
      double a = 2 * kPi * i / n;
      double k = 1 + 0.05 * std::sin(2 * a + 0.5) + 0.035 * std::sin(3 * a + 1.3) + 0.02 * std::sin(5 * a + 2);
      xy.push_back(std::cos(a) * (4.4 + grow) * kPixelsPerUnit * k);
      xy.push_back(std::sin(a) * (2.4 + grow * 0.55) * kPixelsPerUnit * k);
    }
    BlobPath(cr, xy.data(), n, 0.2);
  };
  // Sandy shore, then the water from shallow to deep.
  ring(0.55, 5);
  SetColor(cr, pal::kShadow, 0.15);
  cairo_fill(cr);
  ring(0.45, 5);
  FillShaded(cr, pal::kSand, -2.5 * kPixelsPerUnit, 2.5 * kPixelsPerUnit, 2.4, 0.6);
  ring(0.0, 5);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 10, 0.3 * kPixelsPerUnit, 0, 0, 4.6 * kPixelsPerUnit);
  Rgb deep = pal::kWaterDeep, shallow = Hex(0x8ad8f0);
  cairo_pattern_add_color_stop_rgb(g, 0, deep.r, deep.g, deep.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shallow.r, shallow.g, shallow.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so this one can be dropped at once.
  cairo_pattern_destroy(g);
  SetColor(cr, Ink(pal::kWater));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // Foam just inside the shore.
  ring(-0.18, 5);
  SetColor(cr, pal::kFoam, 0.6);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Ripples and glints.
  for (int i = 0; i < 9; ++i) {
    // The ranges stay short of the water's half size of 4.4 by 2.4, to keep the ripples off the
    // sand.
    double x = rng.Uniform(-3.2, 3.2) * kPixelsPerUnit, y = rng.Uniform(-1.4, 1.4) * kPixelsPerUnit;
    double w = rng.Uniform(14, 30);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w / 2, y - 5, x + w / 2, y - 5, x + w, y);
    SetColor(cr, pal::kWhite, 0.55);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Lily pads with a flower or two.
  struct Pad {
    double x, y, r;
    bool flower;
  };
  // Pad positions are in world units with y down, but the radius is in pixels; only x and y are
  // scaled below.
  for (Pad p : {Pad{-2.6, 0.6, 22, true}, Pad{-2.1, 1.1, 15, false}, Pad{2.4, -0.9, 20, false},
                Pad{2.9, -0.4, 14, true}, Pad{0.8, 1.5, 16, false}}) {
    double x = p.x * kPixelsPerUnit, y = p.y * kPixelsPerUnit;
    cairo_move_to(cr, x, y);
    // Starting at the centre and leaving out 0.45 radians of the circle cuts the pad's notch, on
    // its right side.
    cairo_arc(cr, x, y, p.r, 0.35, 2 * kPi - 0.1);
    cairo_close_path(cr);
    SetColor(cr, pal::kLeaf);
    cairo_fill_preserve(cr);
    SetColor(cr, Ink(pal::kLeaf));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (p.flower) {
      for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3;
        EllipsePath(cr, x + std::cos(a) * 6, y - 6 + std::sin(a) * 4, 5, 3.5);
      }
      SetColor(cr, pal::kPinkLight);
      cairo_fill_preserve(cr);
      SetColor(cr, Ink(pal::kPink));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      EllipsePath(cr, x, y - 6, 3, 2.5);
      SetColor(cr, pal::kYellow);
      cairo_fill(cr);
    }
  }
  // A little wooden pier for fishing, out from the front shore.
  {
    // The pier uses the grid's u and v and goes through DrawSolid and Project, unlike the rest of
    // the lake. The posts come first so that the deck covers their tops.
    double u0 = -1.75, u1 = 0.4, v0 = -2.84, v1 = -2.36;
    for (double u : {u1 - 0.06, (u0 + u1) / 2}) {
      for (double v : {v0 + 0.04, v1 - 0.04}) {
        DrawSolid(cr, Round(u, v, 0.045, 0.045, -0.05, 0.2, 6, pal::kWoodDark, pal::kWood));
      }
    }
    DrawSolid(cr, Box(u0, u1, v0, v1, 0.12, 0.19, pal::kWood, Light(pal::kWood, 0.12)));
    // The plank seams lie at height 0.19, the top of the deck, and must move with it.
    for (double u = u0 + 0.16; u < u1; u += 0.16) {
      P2 a = Project(u, v0, 0.19), b = Project(u, v1, 0.19);
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
    }
    SetColor(cr, pal::kWoodDark, 0.7);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // This post stands exactly above one of the four supports and starts at the deck's top. Drawn
    // last, it seems to come up through the planks.
    DrawSolid(cr, Round(u1 - 0.06, v1 - 0.04, 0.045, 0.045, 0.19, 0.42, 6, pal::kWoodDark, pal::kWood));
  }
  // Stones on the shore and reeds at the back.
  for (int i = 0; i < 14; ++i) {
    double a = rng.Uniform(0, 2 * kPi);
    // The stones' ellipse is a little larger than the water's 4.4 by 2.4, which puts them on the
    // sand.
    double x = std::cos(a) * 4.75 * kPixelsPerUnit, y = std::sin(a) * 2.62 * kPixelsPerUnit;
    EllipsePath(cr, x, y, rng.Uniform(8, 16), rng.Uniform(5, 9));
    FillShaded(cr, pal::kStone, y - 9, y + 9, 1.8, 0.8);
  }
  for (int i = 0; i < 9; ++i) {
    // The angles run from about 200 to 292 degrees. Their sine is negative, so the reeds stand on
    // the far shore, from the left to just past the middle.
    double a = kPi + 0.35 + i * 0.2;
    double x = std::cos(a) * 4.1 * kPixelsPerUnit + rng.Uniform(-6, 6), y = std::sin(a) * 2.25 * kPixelsPerUnit;
    double h = rng.Uniform(30, 50);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 2, y - h * 0.5, x + 2, y - h * 0.8, x + 4, y - h);
    InkedStroke(cr, pal::kLeafDark, 3, 1.2);
    if (i % 2 == 0) {
      RoundRectPath(cr, x + 1, y - h - 4, 6, 14, 3);
      SetColor(cr, Hex(0x8a5a3c));
      cairo_fill(cr);
    }
  }
}

void PathTile(cairo_t* cr, int variant) {
  Rng rng(static_cast<uint64_t>(variant) * 13 + 3);
  std::vector<double> xy;
  const int n = 12;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    // A rounded diamond: a superellipse between circle and diamond.
    double c = std::cos(a), s = std::sin(a);
    // The exponent sets the shape: 2 would give a circle, 1 a diamond. At 30 degrees k is about
    // 0.85 and the point (0.74, 0.42); its coordinates add up to 1.16, against 1 on a diamond and
    // 1.37 on a circle.
    double k = 1.0 / std::pow(std::pow(std::fabs(c), 1.3) + std::pow(std::fabs(s), 1.3), 1 / 1.3);
    // Each point moves by its own random amount, from 8 percent inside the outline to 2 percent
    // outside it. The braces fix the order of the two draws, x before y.
    P2 p{c * k * kCellHalfW * rng.Uniform(0.92, 1.02), s * k * kCellHalfH * rng.Uniform(0.92, 1.02)};
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  BlobPath(cr, xy.data(), n);
  Rgb dirt = variant % 2 ? Hex(0xe2c08c) : Hex(0xd9b27e);
  SetColor(cr, dirt);
  cairo_fill_preserve(cr);
  SetColor(cr, Shade(dirt, 0.2), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    double x = rng.Uniform(-0.6, 0.6) * kCellHalfW, y = rng.Uniform(-0.5, 0.5) * kCellHalfH;
    EllipsePath(cr, x, y, rng.Uniform(2, 4.5), rng.Uniform(1.4, 2.6));
    SetColor(cr, i % 3 ? Shade(dirt, 0.15) : pal::kWhite, 0.7);
    cairo_fill(cr);
  }
}

// Draws one side of a cell, centred on the origin and one cell long, along u or along v. A fence
// is finished in the first branch and returns; a hedge is a solid block with leaves on top.
void HedgeEdge(cairo_t* cr, bool alongU, bool fence) {
  Rng rng(alongU ? 5 : 6);
  double u0 = alongU ? -0.5 : -0.12, u1 = alongU ? 0.5 : 0.12, v0 = alongU ? -0.12 : -0.5, v1 = alongU ? 0.12 : 0.5;
  if (fence) {
    Rgb c = pal::kWhite;
    for (int i = 0; i < 3; ++i) {
      // The pickets stand at -1/3, 0 and 1/3. The step to the first picket of the next cell is
      // also 1/3, so a row of edges keeps an even rhythm.
      double a = -0.5 + (i + 0.5) / 3;
      double u = alongU ? a : 0, v = alongU ? 0 : a;
      DrawSolid(cr, Box(u - 0.05, u + 0.05, v - 0.03, v + 0.03, 0, 0.6, c, c));
    }
    // The rail runs the full cell from -0.5 to 0.5, so neighbouring pieces join, and is drawn
    // after the pickets to lie over them.
    if (alongU)
      DrawSolid(cr, Box(-0.5, 0.5, 0.03, 0.06, 0.35, 0.41, c, c));
    else
      DrawSolid(cr, Box(0.03, 0.06, -0.5, 0.5, 0.35, 0.41, c, c));
    return;
  }
  Rgb c = pal::kLeafDark;
  DrawSolid(cr, Box(u0, u1, v0, v1, 0, 0.55, c, Light(c, 0.15)));
  for (int i = 0; i < 6; ++i) {
    // The leaves are projected at 0.55, the height of the hedge's top, and must follow it if it
    // changes.
    P2 p = Project(rng.Uniform(u0, u1), rng.Uniform(v0, v1), 0.55);
    EllipsePath(cr, p.x, p.y, rng.Uniform(5, 8), rng.Uniform(3, 4));
    SetColor(cr, Light(c, 0.25), 0.8);
    cairo_fill(cr);
  }
}

}  // namespace

void AddGardenJobs(const Tables&, std::vector<Job>& jobs) {
  // The scale passed here has to be the one Map uses, or the ground would no longer match world
  // units.
  jobs.push_back({"garden/ground", [](Studio& st) { st.Tiles("Sprites/Garden/Ground", 8, 6, Ground, kGroundPpu); }});
  jobs.push_back({"garden/lake", [](Studio& st) { st.Sprite("Sprites/Garden/Lake", Lake); }});
  jobs.push_back(
      {"garden/pieces", [](Studio& st) {
         for (int i = 0; i < 6; ++i) {
           st.Sprite("Sprites/Garden/Grass/" + std::to_string(i), [i](cairo_t* cr) { DrawGrassTuft(cr, i); });
         }
         // The two arrays are read with the same index, so each needs an entry for all six trees.
         // The kind "tree" appears three times, told apart by its size and by the seed 500 + i.
         const char* trees[] = {"tree", "tree", "pinetree", "pinetree", "blossomtree", "tree"};
         const double sizes[] = {1.1, 1.35, 1.0, 1.3, 1.15, 0.9};
         for (int i = 0; i < 6; ++i) {
           // The arrays are captured by reference, so the callback has to run before this job
           // returns; i is copied because the loop changes it.
           st.Sprite("Sprites/Garden/Trees/" + std::to_string(i),
                     [&, i](cairo_t* cr) { DrawPlant(cr, trees[i], sizes[i], nullptr, 500 + i); });
         }
         for (int i = 0; i < 3; ++i) {
           st.Sprite("Sprites/Garden/Bushes/" + std::to_string(i),
                     [i](cairo_t* cr) { DrawPlant(cr, "bush", 0.8 + 0.2 * i, nullptr, 700 + i); });
         }
         for (int i = 0; i < 3; ++i) {
           // Pictures 0 and 1 are the same kind with different seeds; only 2 shows tulips.
           st.Sprite("Sprites/Garden/Flowers/" + std::to_string(i),
                     [i](cairo_t* cr) { DrawPlant(cr, i == 2 ? "tulips" : "flowers", 0.8, nullptr, 800 + i); });
         }
         for (int i = 0; i < 4; ++i) {
           st.Sprite("Sprites/Garden/Paths/" + std::to_string(i), [i](cairo_t* cr) { PathTile(cr, i); });
         }
         // The number encodes the piece: odd ones run along v and even ones along u, while 0 and 1
         // are hedges and 2 and 3 fences.
         st.Sprite("Sprites/Garden/Edges/0", [](cairo_t* cr) { HedgeEdge(cr, true, false); });
         st.Sprite("Sprites/Garden/Edges/1", [](cairo_t* cr) { HedgeEdge(cr, false, false); });
         st.Sprite("Sprites/Garden/Edges/2", [](cairo_t* cr) { HedgeEdge(cr, true, true); });
         st.Sprite("Sprites/Garden/Edges/3", [](cairo_t* cr) { HedgeEdge(cr, false, true); });
         // One footprint cell, white so that the game can tint it.
         st.Sprite("Sprites/Garden/FootprintCell", [](cairo_t* cr) {
           DiamondPath(cr, 1, 1, 0.05);
           SetColor(cr, pal::kWhite, 0.8);
           cairo_fill_preserve(cr);
           SetColor(cr, pal::kWhite, 1.0);
           cairo_set_line_width(cr, 5);
           cairo_stroke(cr);
         });
         st.Sprite("Sprites/Garden/GridCell", [](cairo_t* cr) {
           DiamondPath(cr, 1, 1, 0.0);
           SetColor(cr, pal::kWhite, 0.45);
           cairo_set_line_width(cr, 1.5);
           cairo_stroke(cr);
         });
         st.Sprite("Sprites/Garden/Shadow", [](cairo_t* cr) { Glow(cr, 0, 0, 48, 14, pal::kShadow, 0.35); });
         st.Sprite("Sprites/Garden/CatTarget", [](cairo_t* cr) {
           EllipsePath(cr, 0, 0, 14, 7);
           SetColor(cr, pal::kWhite, 0.5);
           cairo_set_line_width(cr, 2);
           cairo_stroke(cr);
         });
       }});
}

}  // namespace art
