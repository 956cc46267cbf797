// Decoration objects: floor pieces lie flat on their footprint diamond,
// upright pieces stand on it. The Tint column recolours the main colour.

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "Art.h"
#include "Iso.h"
#include "Scenery.h"

namespace art {

namespace {

// Carries what one draw call needs: the target, the footprint, the optional tint and the seed.
// AddDecorJobs builds it once per object with cr null, and the wrapper around the piece function
// sets cr on a fresh copy just before the call, so a piece can use cr at once. U and V are whole
// numbers of at least 1 held as doubles, and the floor pieces depend on that when they turn them
// into counts.
struct D {
  cairo_t* cr;
  double U, V;  // footprint in cells (at least 1)
  Rgb tint;
  bool tinted;
  uint64_t seed;
  // Picks the tint or the piece's own default. The tint field holds white when no tint was given,
  // so read it only after checking tinted.
  Rgb Main(Rgb fallback) const { return tinted ? tint : fallback; }
};

void Fill(cairo_t* cr, Rgb c, double line = 1.8, double alpha = 1.0) { FillOutline(cr, c, line, alpha); }

// The ellipse is centred on the footprint, with ru and rv in cells. Callers draw it before the
// body, because later painting covers earlier painting and a shadow drawn last would darken the
// piece.
void SmallShadow(cairo_t* cr, double ru, double rv) {
  GroundEllipsePath(cr, 0, 0, ru, rv);
  SetColor(cr, pal::kShadow, 0.22);
  cairo_fill(cr);
}

// A pom of radius r hanging on a string of the given length below top.
void HangingPom(cairo_t* cr, P2 top, double length, double r, Rgb c, double line) {
  cairo_move_to(cr, top.x, top.y);
  cairo_line_to(cr, top.x, top.y + length);
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The centre sits 4 below the string's end, less than the radii 5 and 6 the callers pass, so the
  // ball overlaps the string by 1 or 2 units and no gap shows.
  EllipsePath(cr, top.x, top.y + (length + 4), r, r);
  Fill(cr, c, line);
}

// --- floor pieces ---------------------------------------------------------------

void StonePath(const D& d) {
  // The generator starts afresh from the seed on each call, so the sprite and the icon, which
  // share one draw function, get the same stones. Adding or removing a random call in the loop
  // shifts the stones that follow.
  Rng rng(d.seed);
  // Three stones per cell against four half-cell slots, so a 1 by 1 path leaves one slot empty and
  // a 2 by 1 path fills 6 of 8.
  int n = static_cast<int>(3 * d.U * d.V);
  for (int i = 0; i < n; ++i) {
    // Turns the index into a column of a half-cell grid, with a little jitter. For U = 1 there are
    // 2 columns: i = 0 lands near u = -0.25, i = 1 near 0.25, and i = 2 wraps to the next row. U
    // being at least 1 keeps the divisor above zero.
    double u = -d.U / 2 + (i % static_cast<int>(d.U * 2) + 0.5) * 0.5 + rng.Uniform(-0.08, 0.08);
    double v = -d.V / 2 + ((i / static_cast<int>(d.U * 2)) % static_cast<int>(std::max(1.0, d.V * 2)) + 0.5) * 0.5 +
               rng.Uniform(-0.08, 0.08);
    double r = rng.Uniform(0.17, 0.22);
    Rgb c = d.Main(Mix(pal::kStone, Hex(0xd8d0c8), rng.Uniform(0, 1)));
    // The shadow lies on the ground and is shifted slightly in v, while the stone is drawn after
    // it at height 0.04, so only a rim of shadow shows.
    GroundEllipsePath(d.cr, u, v - 0.02, r, r * 0.9);
    SetColor(d.cr, pal::kShadow, 0.25);
    cairo_fill(d.cr);
    GroundEllipsePath(d.cr, u, v, r, r * 0.9, 0.04);
    Fill(d.cr, c, 1.6);
    GroundEllipsePath(d.cr, u + 0.04, v + 0.04, r * 0.5, r * 0.4, 0.04);
    SetColor(d.cr, pal::kWhite, 0.25);
    cairo_fill(d.cr);
  }
}

void WoodPath(const D& d) {
  int planks = static_cast<int>(d.U * 4);
  for (int i = 0; i < planks; ++i) {
    // Each plank gives up 0.03 here and 0.02 at its start, which leaves a gap of 0.05. For U = 1
    // the first plank runs from -0.48 to -0.28 and the second starts at -0.23.
    double u0 = -d.U / 2 + i * d.U / planks, u1 = u0 + d.U / planks - 0.03;
    Rgb c = d.Main(i % 2 ? pal::kWood : Light(pal::kWood, 0.12));
    DrawSolid(d.cr, Box(u0 + 0.02, u1, -d.V / 2 + 0.06, d.V / 2 - 0.06, 0, 0.05, Shade(c, 0.1), c));
    // Two nail heads on the plank's centre line, at the height of its upper face and 0.2 in from
    // either end of the footprint.
    P2 a = Project((u0 + u1) / 2, -d.V / 2 + 0.2, 0.05), b = Project((u0 + u1) / 2, d.V / 2 - 0.2, 0.05);
    EllipsePath(d.cr, a.x, a.y, 1.6, 1.2);
    EllipsePath(d.cr, b.x, b.y, 1.6, 1.2);
    SetColor(d.cr, pal::kWoodDark);
    cairo_fill(d.cr);
  }
}

// Lays per by per tiles in each cell. The gap is taken off each side of a tile, so the joint
// between neighbours is twice as wide: per 2 and gap 0.025 give tiles of 0.45 with joints of 0.05.
// Colour b takes the tiles where i + j is even, including the first corner, so a single cell with
// per 3 has five of b and four of a.
void Tiles(const D& d, int per, Rgb a, Rgb b, double gap) {
  for (int i = 0; i < static_cast<int>(d.U * per); ++i) {
    for (int j = 0; j < static_cast<int>(d.V * per); ++j) {
      double u0 = -d.U / 2 + static_cast<double>(i) / per, v0 = -d.V / 2 + static_cast<double>(j) / per;
      GroundRectPath(d.cr, u0 + gap, u0 + 1.0 / per - gap, v0 + gap, v0 + 1.0 / per - gap, 0.02);
      Fill(d.cr, (i + j) % 2 ? a : b, 1.2);
    }
  }
}

void Brick(const D& d) {
  Rgb c = d.Main(Hex(0xd98b6a));
  // The darker diamond goes down first and shows through the insets between the bricks as mortar.
  DiamondPath(d.cr, d.U, d.V, 0.02);
  Fill(d.cr, Shade(c, 0.25), 1.8);
  int rows = static_cast<int>(d.V * 5);
  for (int j = 0; j < rows; ++j) {
    double v0 = -d.V / 2 + j * d.V / rows, v1 = v0 + d.V / rows;
    // Odd rows begin half a brick early so the joints are staggered. With U = 1 such a row starts
    // at -0.625, and clipping to the footprint turns its first and last bricks into halves 0.125
    // wide.
    double off = (j % 2) * 0.125;
    for (double u = -d.U / 2 - off; u < d.U / 2; u += 0.25) {
      double a = std::max(u, -d.U / 2), b = std::min(u + 0.25, d.U / 2);
      // A piece narrower than 0.03 would turn inside out once 0.015 is taken from both sides, so
      // anything under 0.05 is dropped.
      if (b - a < 0.05) continue;
      GroundRectPath(d.cr, a + 0.015, b - 0.015, v0 + 0.015, v1 - 0.015, 0.02);
      // Lightens one brick in three along a row. For U = 1, row 0 starts at u = -0.5, giving 4.5 *
      // 4 = 18, a multiple of 3, so the first brick is light and the next two are plain. Adding j
      // shifts the pattern from row to row.
      SetColor(d.cr, (static_cast<int>((u + 5) * 4) + j) % 3 ? c : Light(c, 0.12));
      cairo_fill(d.cr);
    }
  }
}

void FlowerBed(const D& d) {
  Rng rng(d.seed);
  DrawSolid(d.cr,
            Box(-d.U / 2 + 0.04, d.U / 2 - 0.04, -d.V / 2 + 0.04, d.V / 2 - 0.04, 0, 0.1, pal::kWood, pal::kWood));
  // The soil starts 0.12 in from the footprint, inside the wooden bed that starts at 0.04, which
  // leaves a visible rim.
  GroundRectPath(d.cr, -d.U / 2 + 0.12, d.U / 2 - 0.12, -d.V / 2 + 0.12, d.V / 2 - 0.12, 0.1);
  SetColor(d.cr, pal::kSoilDark);
  cairo_fill(d.cr);
  static const Rgb petals[] = {pal::kPink, pal::kYellow, pal::kWhite, pal::kPurple, pal::kRed};
  int n = static_cast<int>(9 * d.U * d.V);
  for (int i = 0; i < n; ++i) {
    // The inset of 0.22 keeps each plant's base 0.1 cells inside the soil edge, off the wooden
    // rim.
    double u = rng.Uniform(-d.U / 2 + 0.22, d.U / 2 - 0.22), v = rng.Uniform(-d.V / 2 + 0.22, d.V / 2 - 0.22);
    P2 p = Project(u, v, 0.1);
    EllipsePath(d.cr, p.x, p.y - 3, 7, 5);
    Fill(d.cr, pal::kLeaf, 1.2);
    Rgb c = d.tinted ? d.tint : petals[rng.Int(0, 5)];
    for (int k = 0; k < 5; ++k) {
      // Five petals 72 degrees apart on a flattened ring, centred 8 units above the ground point.
      // The yellow centre is filled afterwards so that it covers their inner ends.
      double a = k * 2 * kPi / 5;
      EllipsePath(d.cr, p.x + std::cos(a) * 3.2, p.y - 8 + std::sin(a) * 2.6, 2.6, 2.4);
    }
    Fill(d.cr, c, 1.0);
    EllipsePath(d.cr, p.x, p.y - 8, 1.6, 1.4);
    SetColor(d.cr, pal::kYellow);
    cairo_fill(d.cr);
  }
}

void SandPath(const D& d) {
  Rng rng(d.seed);
  Rgb c = d.Main(pal::kSand);
  DiamondPath(d.cr, d.U, d.V, 0.03);
  Fill(d.cr, c, 1.5);
  // Fourteen specks per cell. Those whose index divides by 3 are white and the rest are a darker
  // shade of the sand, so one cell gets 5 white and 9 dark.
  for (int i = 0; i < 14 * d.U * d.V; ++i) {
    P2 p = Project(rng.Uniform(-d.U / 2 + 0.1, d.U / 2 - 0.1), rng.Uniform(-d.V / 2 + 0.1, d.V / 2 - 0.1), 0);
    EllipsePath(d.cr, p.x, p.y, rng.Uniform(1.5, 3.5), rng.Uniform(1, 2));
    SetColor(d.cr, i % 3 ? Shade(c, 0.15) : pal::kWhite, 0.8);
    cairo_fill(d.cr);
  }
}

void MossPath(const D& d) {
  Rng rng(d.seed);
  Tiles(d, 2, Hex(0xb8b6a8), Hex(0xc9c6b6), 0.025);
  for (int i = 0; i < 8 * d.U * d.V; ++i) {
    // Centres may fall right on the footprint's edge, so a patch can reach up to 0.14 cells beyond
    // it.
    GroundEllipsePath(d.cr, rng.Uniform(-d.U / 2, d.U / 2), rng.Uniform(-d.V / 2, d.V / 2), rng.Uniform(0.06, 0.14),
                      rng.Uniform(0.05, 0.1), 0.02);
    // The tint colours only the moss; the two stone greys passed to Tiles stay fixed.
    SetColor(d.cr, d.Main(Hex(0x7fb85a)), 0.85);
    cairo_fill(d.cr);
  }
}

// The tint replaces the pink tiles and the cream ones stay. With a gap of 0 the tiles meet edge to
// edge.
void Checker(const D& d) { Tiles(d, 3, d.Main(Hex(0xf7b6c2)), pal::kCream, 0.0); }

void Puddle(const D& d) {
  Rng rng(d.seed);
  std::vector<double> xy;
  for (int i = 0; i < 9; ++i) {
    // Nine points 40 degrees apart, with separate jitter for u and v. At U = 1 the reach along u
    // is 0.36 times 0.8 to 1.1, or about 0.29 to 0.40, which stays inside the half cell.
    double a = 2 * kPi * i / 9;
    P2 p =
        Project(std::cos(a) * d.U * 0.36 * rng.Uniform(0.8, 1.1), std::sin(a) * d.V * 0.36 * rng.Uniform(0.8, 1.1), 0);
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  // The vector holds x and y in turn, 18 numbers, but the count passed is the number of points.
  // Change the loop bound, the divisor and this 9 together.
  BlobPath(d.cr, xy.data(), 9);
  Fill(d.cr, d.Main(pal::kWater), 1.8);
  GroundEllipsePath(d.cr, 0.08, 0.08, d.U * 0.14, d.V * 0.08, 0.01);
  SetColor(d.cr, pal::kWhite, 0.5);
  cairo_fill(d.cr);
  GroundEllipsePath(d.cr, -0.08, -0.06, d.U * 0.18, d.V * 0.18, 0.01);
  SetColor(d.cr, pal::kFoam, 0.8);
  cairo_set_line_width(d.cr, 1.4);
  cairo_stroke(d.cr);
}

// --- upright pieces ---------------------------------------------------------------

void Lamp(const D& d) {
  cairo_t* cr = d.cr;
  SmallShadow(cr, 0.2, 0.2);
  DrawSolid(cr, Round(0, 0, 0.1, 0.08, 0, 0.12, 8, Hex(0x4d4a66), Hex(0x6d6a86)));
  DrawSolid(cr, Round(0, 0, 0.035, 0.035, 0.12, 1.35, 8, Hex(0x4d4a66), Hex(0x6d6a86)));
  P2 p = Project(0, 0, 1.48);
  // The glow is centred at 1.48, about the middle of the lamp glass between 1.35 and 1.6. It is
  // painted after the pole and before the glass, so it tints the pole but does not wash out the
  // glass.
  Glow(cr, p.x, p.y, 34, 30, pal::kYellow, 0.45);
  DrawSolid(cr, Round(0, 0, 0.09, 0.11, 1.35, 1.6, 6, d.Main(pal::kWindowLit), d.Main(pal::kWindowLit)));
  DrawSolid(cr, Round(0, 0, 0.15, 0.0, 1.6, 1.75, 6, Hex(0x4d4a66), Hex(0x6d6a86)));
}

void Bench(const D& d) {
  cairo_t* cr = d.cr;
  Rgb paint = d.Main(pal::kWood);
  // The longer side sets the direction, and a square footprint runs along u.
  bool alongU = d.U >= d.V;
  double L = (alongU ? d.U : d.V) / 2 - 0.15;
  SmallShadow(cr, alongU ? L + 0.1 : 0.25, alongU ? 0.25 : L + 0.1);
  // Takes a along the bench and b across it, and swaps them for a bench along v, so the parts
  // below are written once for both directions.
  auto box = [&](double a0, double a1, double b0, double b1, double z0, double z1, Rgb c) {
    if (alongU)
      DrawSolid(cr, Box(a0, a1, b0, b1, z0, z1, c, Light(c, 0.1)));
    else
      DrawSolid(cr, Box(b0, b1, a0, a1, z0, z1, c, Light(c, 0.1)));
  };
  Rgb iron = Hex(0x5a5670);
  // Parts are drawn from back to front because nothing sorts them by depth: later shapes cover
  // earlier ones, and larger b lies farther away. The rear legs therefore come before the back
  // rest and the front legs after the seat.
  box(L - 0.08, L, 0.05, 0.2, 0, 0.3, iron);
  box(-L, -L + 0.08, 0.05, 0.2, 0, 0.3, iron);
  // Back rest first (behind), then the seat.
  box(-L, L, 0.2, 0.26, 0.3, 0.72, paint);
  box(-L - 0.04, L + 0.04, -0.16, 0.24, 0.3, 0.36, paint);
  box(L - 0.08, L, -0.14, -0.06, 0, 0.3, iron);
  box(-L, -L + 0.08, -0.14, -0.06, 0, 0.3, iron);
}

void Rock(const D& d) {
  Rng rng(d.seed);
  // The shorter side scales the whole rock, so on a long footprint it keeps its shape instead of
  // stretching.
  double s = std::min(d.U, d.V);
  SmallShadow(d.cr, 0.42 * s, 0.36 * s);
  Rgb c = d.Main(pal::kStone);
  // The larger stone lies farther back and must come first so that the small one overlaps it.
  DrawSolid(d.cr, Round(0.08 * s, 0.1 * s, 0.3 * s, 0.14 * s, 0, 0.42 * s, 6, Shade(c, 0.1), Light(c, 0.1)));
  DrawSolid(d.cr, Round(-0.12 * s, -0.1 * s, 0.2 * s, 0.08 * s, 0, 0.26 * s, 5, c, Light(c, 0.15)));
  // The moss sits at the upper centre of the larger stone. Its position repeats that stone's
  // offsets and height, so they have to change together.
  P2 m = Project(0.08 * s, 0.1 * s, 0.42 * s);
  EllipsePath(d.cr, m.x, m.y, 10 * s, 4 * s);
  SetColor(d.cr, Hex(0x8fcf6a), 0.9);
  cairo_fill(d.cr);
}

void Fence(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(pal::kWhite);
  bool alongU = d.U >= d.V;
  double L = (alongU ? d.U : d.V) / 2 - 0.04;
  // About five pickets per cell and at least 4. One cell gives L = 0.46 and 4.6, cut to 4; two
  // cells give L = 0.96 and 9.6, cut to 9.
  int n = std::max(4, static_cast<int>(L * 2 * 5));
  // Rails.
  auto rail = [&](double z) {
    if (alongU)
      DrawSolid(cr, Box(-L, L, 0.02, 0.06, z, z + 0.06, c, c));
    else
      DrawSolid(cr, Box(0.02, 0.06, -L, L, z, z + 0.06, c, c));
  };
  // The upper rail goes before the pickets, so they cover it where they cross. The lower rail is
  // drawn after the loop and lies over them.
  rail(0.38);
  // Counts down so that the farthest picket, at the largest coordinate, is painted first and
  // nearer ones overlap it.
  for (int i = n - 1; i >= 0; --i) {
    // Centres the pickets in n equal slots. With n = 4 and L = 0.46 the slots are 0.23 wide and
    // the centres are -0.345, -0.115, 0.115 and 0.345.
    double a = -L + (i + 0.5) * 2 * L / n;
    double u = alongU ? a : 0, v = alongU ? 0 : a;
    if (alongU)
      DrawSolid(cr, Box(u - 0.05, u + 0.05, v - 0.03, v + 0.03, 0, 0.6, c, c));
    else
      DrawSolid(cr, Box(u - 0.03, u + 0.03, v - 0.05, v + 0.05, 0, 0.6, c, c));
    P2 t = Project(u, v, 0.6);
    // The pointed tip is in drawing units and starts 2 below the picket's top centre, so it
    // overlaps the box.
    cairo_move_to(cr, t.x - 4.5, t.y + 2);
    cairo_line_to(cr, t.x, t.y - 5);
    cairo_line_to(cr, t.x + 4.5, t.y + 2);
    cairo_close_path(cr);
    Fill(cr, c, 1.2);
  }
  rail(0.14);
}

void Hedge(const D& d) {
  Rng rng(d.seed);
  Rgb c = d.Main(pal::kLeafDark);
  bool alongU = d.U >= d.V;
  double L = (alongU ? d.U : d.V) / 2 - 0.1;
  GroundShadow(d.cr, alongU ? d.U - 0.2 : 0.4, alongU ? 0.4 : d.V - 0.2, 0.22);
  // A clipped body with a row of leafy bumps along its top.
  double w = 0.2;
  if (alongU)
    DrawSolid(d.cr, Box(-L, L, -w, w, 0, 0.36, Shade(c, 0.05), c));
  else
    DrawSolid(d.cr, Box(-w, w, -L, L, 0, 0.36, Shade(c, 0.05), c));
  // At least 3 bumps, so a short hedge still has a full top. One cell gives 0.8 * 3 = 2.4, raised
  // to 3; two cells give 1.8 * 3 = 5.4, cut to 5.
  int n = std::max(3, static_cast<int>(L * 2 * 3));
  for (int i = n - 1; i >= 0; --i) {
    double a = -L + (i + 0.5) * 2 * L / n;
    double u = alongU ? a : 0, v = alongU ? 0 : a;
    P2 p = Project(u, v, 0.4);
    double r = 27 + rng.Uniform(-3, 3);
    EllipsePath(d.cr, p.x, p.y, r, r * 0.95);
    // The inner circle is shifted up and to the left of the bump, which puts the light colour
    // there and the dark one towards the opposite rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(p.x - r * 0.3, p.y - r * 0.4, r * 0.1, p.x, p.y, r * 1.1);
    Rgb hi = Light(c, 0.3), lo = Shade(c, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(d.cr, g);
    cairo_fill_preserve(d.cr);
    // Gives up only this function's reference; the context keeps its own while the pattern is its
    // source. Without this call each bump would leak a pattern.
    cairo_pattern_destroy(g);
    SetColor(d.cr, Ink(c));
    cairo_set_line_width(d.cr, 2.0);
    cairo_stroke(d.cr);
    for (int k = 0; k < 4; ++k) {
      double fx = p.x + rng.Uniform(-r * 0.55, r * 0.55), fy = p.y + rng.Uniform(-r * 0.6, r * 0.3);
      cairo_move_to(d.cr, fx - 3, fy);
      cairo_curve_to(d.cr, fx - 1, fy + 2.5, fx + 1, fy + 2.5, fx + 3, fy);
      SetColor(d.cr, Light(c, 0.45), 0.8);
      cairo_set_line_width(d.cr, 1.5);
      cairo_stroke(d.cr);
    }
    if (rng.Uniform(0, 1) < 0.35) {
      EllipsePath(d.cr, p.x + rng.Uniform(-10, 10), p.y - rng.Uniform(4, 16), 3.2, 3.2);
      SetColor(d.cr, pal::kWhite);
      cairo_fill(d.cr);
    }
  }
}

void Sign(const D& d) {
  cairo_t* cr = d.cr;
  SmallShadow(cr, 0.18, 0.18);
  DrawSolid(cr, Box(-0.04, 0.04, -0.04, 0.04, 0, 1.05, pal::kWoodDark, pal::kWood));
  P2 a = Project(0, 0, 0.92), b = Project(0, 0, 0.66);
  Rgb c = d.Main(pal::kWood);
  // The boards are laid out in drawing units around a projected point on the post, so they face
  // the viewer flat instead of following the ground axes. This one points right and the lower one
  // points left.
  cairo_move_to(cr, a.x - 36, a.y - 10);
  cairo_line_to(cr, a.x + 26, a.y - 10);
  cairo_line_to(cr, a.x + 36, a.y);
  cairo_line_to(cr, a.x + 26, a.y + 10);
  cairo_line_to(cr, a.x - 36, a.y + 10);
  cairo_close_path(cr);
  Fill(cr, c, 1.8);
  cairo_move_to(cr, b.x + 34, b.y - 9);
  cairo_line_to(cr, b.x - 24, b.y - 9);
  cairo_line_to(cr, b.x - 34, b.y);
  cairo_line_to(cr, b.x - 24, b.y + 9);
  cairo_line_to(cr, b.x + 34, b.y + 9);
  cairo_close_path(cr);
  Fill(cr, Light(c, 0.12), 1.8);
  // A paw print on the upper board.
  EllipsePath(cr, a.x - 6, a.y + 2, 4, 3.5);
  for (int i = -1; i <= 1; ++i) EllipsePath(cr, a.x - 6 + i * 4.5, a.y - 4 - (i == 0 ? 1.5 : 0), 1.8, 1.8);
  SetColor(cr, pal::kWoodDark);
  cairo_fill(cr);
}

void Well(const D& d) {
  cairo_t* cr = d.cr;
  double s = std::min(d.U, d.V);
  SmallShadow(cr, 0.45 * s, 0.45 * s);
  Rgb stone = d.Main(pal::kStone);
  // The post on the far side goes before the stone ring, which hides its foot. The near post
  // follows the ring and the water, so it stands in front of them.
  DrawSolid(cr, Box(0.32 * s, 0.38 * s, -0.04, 0.04, 0.3, 1.25, pal::kWoodDark, pal::kWood));
  DrawSolid(cr, Round(0, 0, 0.36 * s, 0.36 * s, 0, 0.42, 12, stone, Light(stone, 0.1)));
  GroundEllipsePath(cr, 0, 0, 0.27 * s, 0.27 * s, 0.42);
  SetColor(cr, Hex(0x2f4a6a));
  cairo_fill(cr);
  DrawSolid(cr, Box(-0.38 * s, -0.32 * s, -0.04, 0.04, 0.3, 1.25, pal::kWoodDark, pal::kWood));
  DrawSolid(cr, Gable(-0.45 * s, 0.45 * s, -0.3 * s, 0.3 * s, 1.2, 1.55, true, pal::kRoofRed, pal::kWood, 0.02));
  // The rope starts 38 units above the bucket and both are drawn after the roof, so they lie over
  // whatever they cross.
  P2 bucket = Project(0, 0, 0.85);
  cairo_move_to(cr, bucket.x, bucket.y - 38);
  cairo_line_to(cr, bucket.x, bucket.y);
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  RoundRectPath(cr, bucket.x - 7, bucket.y, 14, 11, 3);
  Fill(cr, pal::kWood, 1.4);
}

void Statue(const D& d) {
  cairo_t* cr = d.cr;
  Rgb stone = d.Main(Hex(0xd8d4e4));
  SmallShadow(cr, 0.32, 0.32);
  DrawSolid(cr, Box(-0.24, 0.24, -0.24, 0.24, 0, 0.38, Shade(stone, 0.1), stone));
  // A sitting stone cat on the pedestal.
  P2 p = Project(0, 0, 0.38);
  // Moves the origin to the middle of the pedestal's upper face, so the cat is drawn in local
  // units with negative y upwards. The body comes first, then the tail, head, ears and eyes, each
  // over the last. The cat's size is fixed and ignores the footprint.
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  EllipsePath(cr, 4, -20, 15, 20);
  Fill(cr, stone, 2.0);
  cairo_move_to(cr, 14, -4);
  cairo_curve_to(cr, 28, -4, 28, -30, 22, -40);
  InkedStroke(cr, stone, 5, 1.6);
  EllipsePath(cr, -2, -46, 15, 13);
  Fill(cr, stone, 2.0);
  // Mirrors the ears about x = -2, the centre of the head; the eyes below use the same axis.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, -2 + s * 6, -56);
    cairo_line_to(cr, -2 + s * 13, -66);
    cairo_line_to(cr, -2 + s * 14, -52);
    cairo_close_path(cr);
    Fill(cr, stone, 1.8);
  }
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, -2 + s * 5 - 2.5, -47);
    cairo_curve_to(cr, -2 + s * 5 - 1, -44.5, -2 + s * 5 + 1, -44.5, -2 + s * 5 + 2.5, -47);
  }
  SetColor(cr, Ink(stone));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Mailbox(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(pal::kRed);
  SmallShadow(cr, 0.2, 0.2);
  DrawSolid(cr, Box(-0.04, 0.04, -0.04, 0.04, 0, 0.7, pal::kWoodDark, pal::kWood));
  DrawSolid(cr, Box(-0.22, 0.16, -0.12, 0.12, 0.7, 0.98, c, Light(c, 0.15)));
  P2 f = Project(0.1, 0.14, 1.02);
  cairo_move_to(cr, f.x, f.y);
  cairo_line_to(cr, f.x, f.y - 20);
  cairo_line_to(cr, f.x + 12, f.y - 16);
  cairo_line_to(cr, f.x, f.y - 12);
  SetColor(cr, pal::kYellow);
  // The path is left open. Filling closes it along the pole, which is already part of the outline,
  // so the stroke needs no closing edge. The preserve variant keeps the path for that stroke.
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(pal::kYellow));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void Stump(const D& d) {
  cairo_t* cr = d.cr;
  SmallShadow(cr, 0.3, 0.3);
  // The tint reaches only the sides; the cut face and its rings keep their own colours.
  Rgb c = d.Main(pal::kWood);
  DrawSolid(cr, Round(0, 0, 0.26, 0.22, 0, 0.32, 10, Shade(c, 0.1), Hex(0xe8c493)));
  for (int i = 1; i <= 2; ++i) {
    GroundEllipsePath(cr, 0, 0, 0.07 * i, 0.07 * i, 0.32);
    SetColor(cr, Hex(0xb88a5a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  P2 m = Project(-0.2, -0.1, 0.1);
  EllipsePath(cr, m.x, m.y, 6, 3);
  SetColor(cr, pal::kLeaf);
  cairo_fill(cr);
}

void Mushroom(const D& d) {
  cairo_t* cr = d.cr;
  SmallShadow(cr, 0.28, 0.28);
  Rgb cap = d.Main(pal::kRed);
  // Here u, v and h are in cells and pass through Project, while r is in drawing units and sets
  // the width of cap, stem and spots.
  struct M {
    double u, v, h, r;
  };
  for (M m : {M{0.12, 0.1, 0.4, 20}, M{-0.12, -0.08, 0.26, 14}, M{0.15, -0.15, 0.18, 9}}) {
    P2 base = Project(m.u, m.v, 0), top = Project(m.u, m.v, m.h);
    // Screen y grows downwards, so base.y - top.y is the positive height of the stem. The cap is
    // drawn next and hides the stem's upper end.
    RoundRectPath(cr, base.x - m.r * 0.3, top.y, m.r * 0.6, base.y - top.y, m.r * 0.2);
    Fill(cr, pal::kCream, 1.6);
    cairo_move_to(cr, top.x - m.r, top.y + 2);
    cairo_curve_to(cr, top.x - m.r, top.y - m.r * 1.1, top.x + m.r, top.y - m.r * 1.1, top.x + m.r, top.y + 2);
    cairo_close_path(cr);
    Fill(cr, cap, 1.8);
    for (int i = -1; i <= 1; ++i) {
      EllipsePath(cr, top.x + i * m.r * 0.45, top.y - m.r * 0.45 + std::abs(i) * m.r * 0.2, m.r * 0.15, m.r * 0.12);
    }
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
}

void Fountain(const D& d) {
  cairo_t* cr = d.cr;
  double s = std::min(d.U, d.V);
  double k = 0.6 + 0.4 * s;  // the centre piece grows more slowly than the basin
  Rgb stone = d.Main(Hex(0xd8d4e4));
  SmallShadow(cr, 0.5 * s, 0.5 * s);
  DrawSolid(cr, Round(0, 0, 0.46 * s, 0.46 * s, 0, 0.28, 16, stone, Light(stone, 0.1)));
  GroundEllipsePath(cr, 0, 0, 0.4 * s, 0.4 * s, 0.28);
  SetColor(cr, pal::kWater);
  cairo_fill(cr);
  for (int i = 1; i <= 2; ++i) {
    GroundEllipsePath(cr, 0, 0, 0.12 * s * i + 0.05, 0.12 * s * i + 0.05, 0.28);
    SetColor(cr, pal::kFoam, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // The heights stack: the column ends at 0.28 + 0.5 * k, where the upper bowl begins. At s = 1, k
  // is 1 and the bowl spans 0.78 to 0.88; at s = 2, k is 1.4 and it spans 0.98 to 1.08.
  DrawSolid(cr, Round(0, 0, 0.08 * k, 0.07 * k, 0.28, 0.28 + 0.5 * k, 8, stone, stone));
  DrawSolid(cr, Round(0, 0, 0.22 * k, 0.25 * k, 0.28 + 0.5 * k, 0.38 + 0.5 * k, 12, stone, Light(stone, 0.1)));
  P2 top = Project(0, 0, 0.38 + 0.5 * k);
  // Water arcs falling into the basin.
  for (int j = 0; j < 4; ++j) {
    double a = j * kPi / 2 + kPi / 4;
    // The arcs land at 0.3 * s from the centre, inside the water's radius of 0.4 * s.
    P2 land = Project(std::cos(a) * 0.3 * s, std::sin(a) * 0.3 * s, 0.28);
    cairo_move_to(cr, top.x, top.y - 20 * k);
    cairo_curve_to(cr, top.x + (land.x - top.x) * 0.3, top.y - 36 * k, land.x, top.y - 20 * k, land.x, land.y);
    SetColor(cr, pal::kWater, 0.85);
    cairo_set_line_width(cr, 3.5 * k);
    // The cap style stays set on the context, so the central jet stroked after the loop gets round
    // ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, top.x, top.y);
  cairo_line_to(cr, top.x, top.y - 24 * k);
  SetColor(cr, pal::kFoam);
  cairo_set_line_width(cr, 5 * k);
  cairo_stroke(cr);
}

void ScratchPost(const D& d) {
  cairo_t* cr = d.cr;
  SmallShadow(cr, 0.3, 0.3);
  Rgb base = d.Main(pal::kPurple);
  DrawSolid(cr, Box(-0.26, 0.26, -0.26, 0.26, 0, 0.1, Shade(base, 0.1), base));
  DrawSolid(cr, Round(0, 0, 0.09, 0.09, 0.1, 1.05, 10, Hex(0xe2c28e), Hex(0xe2c28e)));
  // Each pass adds one slanted line for a turn of rope, and the whole path is stroked once after
  // the loop. The bounds keep the turns between the base at 0.1 and the platform at 1.05.
  for (double z = 0.16; z < 1.0; z += 0.07) {
    P2 a = Project(0.06, -0.06, z), b = Project(-0.06, 0.06, z + 0.03);
    cairo_move_to(cr, a.x - 12, a.y);
    cairo_line_to(cr, b.x + 12, b.y);
  }
  SetColor(cr, Hex(0xb8925a));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  DrawSolid(cr, Box(-0.16, 0.16, -0.16, 0.16, 1.05, 1.12, Shade(base, 0.1), base));
  P2 hang = Project(-0.1, -0.14, 1.05);
  HangingPom(cr, hang, 26, 5, pal::kPink, 1.3);
}

void CatTower(const D& d) {
  cairo_t* cr = d.cr;
  double s = std::min(d.U, d.V);
  Rgb carpet = d.Main(Hex(0xf3e1c6)), accent = pal::kPink, sisal = Hex(0xe2c28e);
  SmallShadow(cr, 0.5 * s, 0.5 * s);
  // The post's radius is fixed in cells while its position and height come from the caller, so a
  // larger tower has taller posts but not thicker ones.
  auto post = [&](double u, double v, double z0, double z1) {
    DrawSolid(cr, Round(u, v, 0.075, 0.075, z0, z1, 10, sisal, sisal));
    for (double z = z0 + 0.06; z < z1 - 0.02; z += 0.06) {
      P2 a = Project(u + 0.05, v - 0.05, z), b = Project(u - 0.05, v + 0.05, z + 0.025);
      cairo_move_to(cr, a.x - 3, a.y);
      cairo_line_to(cr, b.x + 3, b.y);
    }
    SetColor(cr, Shade(sisal, 0.3), 0.7);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  };
  auto deck = [&](double u, double v, double r, double z) {
    DrawSolid(cr, Round(u, v, r, r, z, z + 0.1, 16, carpet, Light(carpet, 0.1)));
    GroundEllipsePath(cr, u, v, r * 0.7, r * 0.7, z + 0.1);
    SetColor(cr, accent, 0.35);
    cairo_fill(cr);
  };
  // Height grows more slowly than the footprint: 1.45 at s = 1 and 1.9 at s = 2. The low deck sits
  // at 0.55 of this, about 0.80 at s = 1, clear of the cubby's roof at 0.55.
  double h = 1.0 + 0.45 * s;
  // Base, back post and top deck first; the cubby and the low deck in front.
  DrawSolid(cr, Box(-0.42 * s, 0.42 * s, -0.42 * s, 0.42 * s, 0, 0.1, Shade(carpet, 0.1), carpet));
  post(0.22 * s, 0.22 * s, 0.1, h);
  deck(0.22 * s, 0.22 * s, 0.3 * s, h);
  post(-0.18 * s, 0.22 * s, 0.1, h * 0.55);
  deck(-0.18 * s, 0.22 * s, 0.24 * s, h * 0.55);
  DrawSolid(cr, Box(-0.38 * s, 0.02 * s, -0.38 * s, -0.02 * s, 0.1, 0.55, carpet, Light(carpet, 0.1)));
  // The face starts at a corner of the cubby box, so the door's position is an offset along the
  // wall and up from its foot. If the box moves, this origin and the one for the side window must
  // move too.
  Face door = RightFace(-0.38 * s, -0.38 * s, 0.1);
  door.Ellipse(cr, 0.18 * s, 0.2, 0.1 * s, 0.14);
  Fill(cr, Hex(0x5a4050), 1.4);
  Face side = LeftFace(0.02 * s, -0.38 * s, 0.1);
  side.Ellipse(cr, 0.2 * s, 0.24, 0.06 * s, 0.07);
  SetColor(cr, accent);
  cairo_fill(cr);
  // A pom toy dangling from the top deck.
  P2 hook = Project(0.22 * s - 0.28 * s, 0.22 * s - 0.05, h);
  HangingPom(cr, hook, 30, 6, pal::kYellow, 1.4);
}

void YarnBall(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(pal::kPink);
  SmallShadow(cr, 0.2, 0.2);
  P2 p = Project(0, 0, 0.16);
  EllipsePath(cr, p.x, p.y - 4, 17, 17);
  Fill(cr, c, 2.0);
  // The strands run to 20 units either side of the centre, past the ball's radius of 17, and the
  // clip trims them to the circle. The restore must come before the loose thread, which lies
  // largely outside the ball and would be cut off.
  cairo_save(cr);
  EllipsePath(cr, p.x, p.y - 4, 17, 17);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, p.x - 20, p.y - 4 + i * 5 - 8);
    cairo_curve_to(cr, p.x - 6, p.y - 4 + i * 5 + 4, p.x + 6, p.y - 4 + i * 5 + 4, p.x + 20, p.y - 4 + i * 5 - 8);
  }
  SetColor(cr, Shade(c, 0.3));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_move_to(cr, p.x + 12, p.y + 6);
  cairo_curve_to(cr, p.x + 24, p.y + 14, p.x + 30, p.y + 4, p.x + 40, p.y + 10);
  SetColor(cr, Shade(c, 0.2));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Bowl(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(pal::kBlue);
  SmallShadow(cr, 0.24, 0.24);
  DrawSolid(cr, Round(0, 0, 0.16, 0.22, 0, 0.14, 14, c, c));
  GroundEllipsePath(cr, 0, 0, 0.17, 0.17, 0.14);
  SetColor(cr, Hex(0xc98a52));
  cairo_fill(cr);
  Rng rng(d.seed);
  for (int i = 0; i < 8; ++i) {
    // The pieces of food stay within 0.1 of the centre on each axis, inside the filling's radius
    // of 0.17, and sit just above its surface.
    P2 k = Project(rng.Uniform(-0.1, 0.1), rng.Uniform(-0.1, 0.1), 0.16);
    EllipsePath(cr, k.x, k.y, 3, 2);
    SetColor(cr, Hex(0x9a6238));
    cairo_fill(cr);
  }
  P2 f = Project(0, 0, 0.17);
  EllipsePath(cr, f.x, f.y - 3, 9, 4);
  Fill(cr, Hex(0x9fb8e8), 1.2);
}

void Cushion(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(pal::kPink);
  double s = std::min(d.U, d.V);
  SmallShadow(cr, 0.34 * s, 0.34 * s);
  DrawSolid(cr, Round(0, 0, 0.32 * s, 0.3 * s, 0, 0.14, 16, c, Light(c, 0.15)));
  GroundEllipsePath(cr, 0, 0, 0.18 * s, 0.18 * s, 0.14);
  SetColor(cr, Shade(c, 0.15), 0.7);
  cairo_fill(cr);
  P2 b = Project(0, 0, 0.14);
  EllipsePath(cr, b.x, b.y, 3, 2);
  SetColor(cr, Ink(c));
  cairo_fill(cr);
}

void Pot(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(Hex(0xe08a5a));
  SmallShadow(cr, 0.2, 0.2);
  DrawSolid(cr, Round(0, 0, 0.12, 0.16, 0, 0.3, 10, c, Hex(0x6b4a3a)));
  DrawSolid(cr, Round(0, 0, 0.17, 0.17, 0.3, 0.36, 10, Light(c, 0.1), Hex(0x6b4a3a)));
  P2 p = Project(0, 0, 0.36);
  for (int i = 0; i < 5; ++i) {
    // Fans five leaves 0.45 radians apart. Once the quarter turn is added back, i = 2 is upright
    // and the outer two lean 0.9 radians to either side. Each ellipse is centred 16 above the
    // pivot with a half height of 16, so the leaves meet at the pot.
    double a = -kPi / 2 + (i - 2) * 0.45;
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, a + kPi / 2);
    EllipsePath(cr, 0, -16, 6, 16);
    Fill(cr, i % 2 ? pal::kLeaf : pal::kLeafDark, 1.4);
    cairo_restore(cr);
  }
}

void Gate(const D& d) {
  cairo_t* cr = d.cr;
  bool alongU = d.U >= d.V;
  double L = (alongU ? d.U : d.V) / 2 - 0.1;
  Rgb c = d.Main(pal::kWhite);
  auto post = [&](double a) {
    double u = alongU ? a : 0, v = alongU ? 0 : a;
    DrawSolid(cr, Box(u - 0.06, u + 0.06, v - 0.06, v + 0.06, 0, 1.25, c, c));
  };
  // The far post goes first, then the arch and flowers, and the near post last, so it covers the
  // end of the arch that meets it.
  post(L);
  // The arch between the posts, with climbing flowers.
  P2 a = alongU ? Project(L, 0, 1.25) : Project(0, L, 1.25);
  P2 b = alongU ? Project(-L, 0, 1.25) : Project(0, -L, 1.25);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x, a.y - 50, b.x, b.y - 50, b.x, b.y);
  InkedStroke(cr, c, 7, 1.8);
  Rng rng(d.seed);
  for (int i = 0; i < 9; ++i) {
    double t = (i + 0.5) / 9;
    // The last term equals 150 * t * (1 - t), the lift of a cubic curve whose two control points
    // are 50 above its ends. It peaks at 37.5 for t = 0.5, which keeps the flowers near the arch;
    // if the 50 in the curve changes, this one must follow.
    double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t - 50 * 0.75 * 4 * t * (1 - t);
    EllipsePath(cr, x, y, 7, 5);
    Fill(cr, pal::kLeaf, 1.2);
    EllipsePath(cr, x + rng.Uniform(-3, 3), y - 2, 3, 3);
    SetColor(cr, i % 2 ? pal::kPink : pal::kYellow);
    cairo_fill(cr);
  }
  post(-L);
}

void Birdhouse(const D& d) {
  cairo_t* cr = d.cr;
  Rgb c = d.Main(pal::kMint);
  SmallShadow(cr, 0.16, 0.16);
  DrawSolid(cr, Box(-0.035, 0.035, -0.035, 0.035, 0, 1.0, pal::kWoodDark, pal::kWood));
  DrawSolid(cr, Box(-0.16, 0.16, -0.16, 0.16, 1.0, 1.35, c, c));
  // The origin is the corner of the house wall, so the hole at 0.16 lies halfway along a wall 0.32
  // wide.
  Face f = RightFace(-0.16, -0.16, 1.0);
  f.Ellipse(cr, 0.16, 0.2, 0.06, 0.07);
  SetColor(cr, Hex(0x3a2a30));
  cairo_fill(cr);
  DrawSolid(cr, Gable(-0.16, 0.16, -0.16, 0.16, 1.35, 1.55, true, pal::kRoofRed, c, 0.05));
}

void Lantern(const D& d) {
  cairo_t* cr = d.cr;
  Rgb stone = d.Main(Hex(0xc8c4d0));
  SmallShadow(cr, 0.24, 0.24);
  DrawSolid(cr, Box(-0.2, 0.2, -0.2, 0.2, 0, 0.1, stone, Light(stone, 0.1)));
  DrawSolid(cr, Round(0, 0, 0.06, 0.06, 0.1, 0.55, 6, stone, stone));
  DrawSolid(cr, Box(-0.17, 0.17, -0.17, 0.17, 0.55, 0.62, stone, Light(stone, 0.1)));
  DrawSolid(cr, Box(-0.11, 0.11, -0.11, 0.11, 0.62, 0.85, stone, stone));
  Face f = RightFace(-0.11, -0.11, 0.62);
  f.Rect(cr, 0.05, 0.05, 0.17, 0.18);
  SetColor(cr, pal::kWindowLit);
  cairo_fill(cr);
  Face g = LeftFace(0.11, -0.11, 0.62);
  g.Rect(cr, 0.05, 0.05, 0.17, 0.18);
  // Uses the lit colour still set from the first window, so nothing that changes the source colour
  // may come between the two fills.
  cairo_fill(cr);
  DrawSolid(cr, Hip(-0.24, 0.24, -0.24, 0.24, 0.85, 1.05, 0.24, stone));
}

using DecorFn = void (*)(const D&);
// Maps the Art value of a row to its piece function by exact name. The map is built on the first
// call, once even if several threads arrive together, and is only read afterwards. A new piece
// needs an entry here to be found.
const std::map<std::string, DecorFn>& Decor() {
  static const std::map<std::string, DecorFn> m = {
      {"stonepath", StonePath}, {"woodpath", WoodPath}, {"brick", Brick},
      {"flowerbed", FlowerBed}, {"sandpath", SandPath}, {"mosspath", MossPath},
      {"checker", Checker},     {"puddle", Puddle},     {"lamp", Lamp},
      {"bench", Bench},         {"rock", Rock},         {"fence", Fence},
      {"hedge", Hedge},         {"sign", Sign},         {"well", Well},
      {"statue", Statue},       {"mailbox", Mailbox},   {"stump", Stump},
      {"mushroom", Mushroom},   {"fountain", Fountain}, {"scratchpost", ScratchPost},
      {"cattower", CatTower},   {"yarnball", YarnBall}, {"bowl", Bowl},
      {"cushion", Cushion},     {"pot", Pot},           {"gate", Gate},
      {"birdhouse", Birdhouse}, {"lantern", Lantern},
  };
  return m;
}

}  // namespace

// Appends one job per object row and draws nothing itself. Each job holds its own copy of the row,
// so it does not need the tables later, and an unknown Art value raises its error when the job
// runs, not here.
void AddDecorJobs(const Tables& tables, std::vector<Job>& jobs) {
  for (const ObjectRow& row : tables.objects) {
    jobs.push_back({"object/" + std::to_string(row.id), [row](Studio& st) {
                      std::string id = std::to_string(row.id);
                      // The values follow the field order of D. Sizes below 1 become 1, and the
                      // seed comes from the id, so an object keeps its random details when rows
                      // are reordered.
                      D d{nullptr,
                          static_cast<double>(std::max(1, row.sizeX)),
                          static_cast<double>(std::max(1, row.sizeY)),
                          pal::kWhite,
                          false,
                          HashText(id)};
                      // If ParseHex gives no value, tinted stays false and the piece uses its
                      // default colours.
                      if (auto tint = ParseHex(row.tint)) {
                        d.tint = *tint;
                        d.tinted = true;
                      }
                      Draw draw;
                      // The piece table is searched before the plants, so a name in both would
                      // draw the piece.
                      auto it = Decor().find(row.art);
                      if (it != Decor().end()) {
                        DecorFn fn = it->second;
                        draw = [d, fn](cairo_t* cr) {
                          // The captured value is const inside the lambda, so the context goes
                          // into a local copy. That also lets the same function run again with
                          // another context.
                          D dd = d;
                          dd.cr = cr;
                          fn(dd);
                        };
                      } else if (IsPlant(row.art)) {
                        std::string art = row.art;
                        draw = [d, art](cairo_t* cr) {
                          // The tint pointer refers to the lambda's own copy and a null pointer
                          // means no tint. Plants get the shorter side as their size.
                          DrawPlant(cr, art, std::min(d.U, d.V), d.tinted ? &d.tint : nullptr, d.seed);
                        };
                      } else {
                        throw std::runtime_error("object " + id + ": unknown Art \"" + row.art + "\"");
                      }
                      st.Sprite("Sprites/ObjectInstall/" + id, draw);
                      st.Icon("Sprites/ObjectIcons/" + id, 256, draw);
                    }});
  }
}

}  // namespace art
