/*
 * Draws small plants and grass tufts with cairo, each standing on the origin with y pointing down,
 * so heights are negative. DrawPlant seeds one random generator and hands it on, with the size, to
 * the drawer chosen by the art name. That drawer lays down the ground shadow first and then paints
 * from back to front, since later shapes cover earlier ones. Equal arguments give the same
 * picture, and adding or reordering a random draw changes the random parts that come after it.
 */
#include "Scenery.h"

#include <cmath>
#include <vector>

#include "Iso.h"

namespace art {

namespace {

void Fill(cairo_t* cr, Rgb c, double line = 1.8) { FillOutline(cr, c, line); }

void Shadow(cairo_t* cr, double rx, double ry) {
  EllipsePath(cr, 0, 0, rx, ry);
  SetColor(cr, pal::kShadow, 0.22);
  cairo_fill(cr);
}

void Trunk(cairo_t* cr, double h, double w) {
  cairo_move_to(cr, -w * 0.5, 0);
  cairo_curve_to(cr, -w * 0.35, -h * 0.4, -w * 0.3, -h * 0.7, -w * 0.25, -h);
  cairo_line_to(cr, w * 0.25, -h);
  cairo_curve_to(cr, w * 0.3, -h * 0.7, w * 0.35, -h * 0.4, w * 0.5, 0);
  cairo_curve_to(cr, w * 0.2, w * 0.15, -w * 0.2, w * 0.15, -w * 0.5, 0);
  cairo_close_path(cr);
  Fill(cr, pal::kWood, 2.0);
  cairo_move_to(cr, w * 0.12, -h * 0.15);
  cairo_line_to(cr, w * 0.1, -h * 0.6);
  SetColor(cr, pal::kWoodDark, 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// A leafy ball with a light top and a few leaf marks.
void Canopy(cairo_t* cr, double x, double y, double r, Rgb c, Rng& rng, Rgb fleck) {
  std::vector<double> xy;
  int n = 9;
  // Nine points, 40 degrees apart, with a jittered radius make the outline uneven. For r = 34 they
  // lie 30.6 to 35.7 from the centre, and the height is then squashed by 0.92.
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    double rr = r * rng.Uniform(0.9, 1.05);
    xy.push_back(x + rr * std::cos(a));
    xy.push_back(y + rr * std::sin(a) * 0.92);
  }
  BlobPath(cr, xy.data(), n);
  // The light end is a small circle up and to the left of the centre, so the ball looks lit from
  // there. The dark end lies at 1.1 r, just beyond the farthest outline point of 1.05 r.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.45, r * 0.1, x, y, r * 1.1);
  Rgb a = Light(c, 0.25), b = Shade(c, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    double fx = x + rng.Uniform(-r * 0.6, r * 0.6), fy = y + rng.Uniform(-r * 0.6, r * 0.5);
    cairo_move_to(cr, fx - 3, fy);
    cairo_curve_to(cr, fx - 1, fy + 2.5, fx + 1, fy + 2.5, fx + 3, fy);
    SetColor(cr, fleck, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void Tree(cairo_t* cr, double s, Rgb leaf, Rng& rng, bool blossom, bool fruit) {
  Shadow(cr, 62 * s, 22 * s);
  Trunk(cr, 70 * s, 20 * s);
  struct C {
    double x, y, r;
  };
  Rgb fleck = blossom ? pal::kWhite : Light(leaf, 0.5);
  // Order matters: the fourth ball is painted last and overlaps the lower edge of the third. The
  // test on c.y uses the unscaled table value, so at any s it picks out the top ball at -128 and
  // lightens it.
  for (C c : {C{-26, -92, 34}, C{28, -96, 34}, C{0, -128, 40}, C{-4, -84, 36}}) {
    Canopy(cr, c.x * s, c.y * s, c.r * s, c.y < -120 ? Light(leaf, 0.06) : leaf, rng, fleck);
  }
  if (blossom || fruit) {
    for (int i = 0; i < 10; ++i) {
      double x = rng.Uniform(-44, 44) * s, y = rng.Uniform(-150, -72) * s;
      if (blossom) {
        // All five petals go into one path and one fill. Neighbours overlap, their centres being
        // about 3.1 s apart with radius 2.2 s, and separate translucent fills would show darker or
        // denser seams there.
        for (int k = 0; k < 5; ++k) {
          double a = k * 2 * kPi / 5;
          EllipsePath(cr, x + std::cos(a) * 2.6 * s, y + std::sin(a) * 2.6 * s, 2.2 * s, 2.2 * s);
        }
        SetColor(cr, pal::kWhite, 0.95);
        cairo_fill(cr);
      } else {
        EllipsePath(cr, x, y, 4.5 * s, 4.5 * s);
        Fill(cr, pal::kRed, 1.2);
      }
    }
  }
}

void PineTree(cairo_t* cr, double s, Rgb leaf, Rng& rng) {
  (void)rng;
  Shadow(cr, 44 * s, 16 * s);
  Trunk(cr, 34 * s, 16 * s);
  for (int i = 0; i < 4; ++i) {
    // Tiers go from the bottom up, so each one covers the tip of the tier below. At s = 1 the
    // first has its base at -28 and half width 54, the last its base at -118, half width 24 and
    // its tip at -170. A tier is 52 high but the step is 30, which leaves an overlap of 22.
    double y = -28 * s - i * 30 * s;
    double w = (54 - i * 10) * s;
    cairo_move_to(cr, -w, y);
    cairo_curve_to(cr, -w * 0.5, y + 8 * s, w * 0.5, y + 8 * s, w, y);
    cairo_line_to(cr, 0, y - 52 * s);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-w, 0, w, 0);
    Rgb a = Light(leaf, 0.18), b = Shade(leaf, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, Ink(leaf));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
}

void Bush(cairo_t* cr, double s, Rgb leaf, Rng& rng, bool berries) {
  Shadow(cr, 46 * s, 16 * s);
  struct C {
    double x, y, r;
  };
  for (C c : {C{-20, -22, 22}, C{20, -22, 22}, C{0, -34, 26}}) {
    Canopy(cr, c.x * s, c.y * s, c.r * s, leaf, rng, Light(leaf, 0.5));
  }
  if (berries) {
    for (int i = 0; i < 6; ++i) {
      EllipsePath(cr, rng.Uniform(-30, 30) * s, rng.Uniform(-48, -14) * s, 3.5 * s, 3.5 * s);
      Fill(cr, pal::kPink, 1.0);
    }
  }
}

void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
  for (int k = 0; k < 5; ++k) {
    // Starting at minus 90 degrees points the first petal straight up. The petals overlap and are
    // filled as one path, and the yellow centre then hides where they meet.
    double a = k * 2 * kPi / 5 - kPi / 2;
    EllipsePath(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.85, r * 0.85);
  }
  Fill(cr, petal, 1.2);
  EllipsePath(cr, x, y, r * 0.6, r * 0.6);
  Fill(cr, pal::kYellow, 1.0);
}

void Flowers(cairo_t* cr, double s, const Rgb* tint, Rng& rng) {
  Shadow(cr, 36 * s, 12 * s);
  static const Rgb petals[] = {pal::kPink, pal::kWhite, pal::kPurple, pal::kYellow, Hex(0x8fb8ff)};
  for (int i = 0; i < 3; ++i) {
    EllipsePath(cr, (i - 1) * 16 * s, -8 * s - (i == 1 ? 4 : 0), 16 * s, 9 * s);
    Fill(cr, pal::kLeaf, 1.6);
  }
  for (int i = 0; i < 7; ++i) {
    double x = rng.Uniform(-28, 28) * s, y = rng.Uniform(-30, -10) * s;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x * 0.8, -4 * s);
    SetColor(cr, pal::kLeafDark);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A tint replaces the random petal colour and also skips the Int draw, so the later flowers
    // stand in other places than in the untinted picture from the same seed.
    Flower(cr, x, y, 4.2 * s, tint ? *tint : petals[rng.Int(0, 5)]);
  }
}

void Tulips(cairo_t* cr, double s, const Rgb* tint, Rng& rng) {
  Shadow(cr, 34 * s, 11 * s);
  static const Rgb colours[] = {pal::kRed, pal::kPink, pal::kYellow, pal::kOrange, pal::kPurple};
  for (int i = 0; i < 5; ++i) {
    double x = (i - 2) * 11 * s + rng.Uniform(-2, 2);
    double h = rng.Uniform(34, 46) * s;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, -h);
    InkedStroke(cr, pal::kLeaf, 2.4 * s, 1.0);
    // The leaf is turned about its own centre, halfway out from the stem. The restore must come
    // before the bloom, whose points are given in untransformed coordinates.
    cairo_save(cr);
    cairo_translate(cr, x - 4 * s, -h * 0.35);
    cairo_rotate(cr, -0.5);
    EllipsePath(cr, 0, 0, 3 * s, 9 * s);
    Fill(cr, pal::kLeafDark, 1.2);
    cairo_restore(cr);
    Rgb c = tint ? *tint : colours[rng.Int(0, 5)];
    double r = 6.5 * s;
    cairo_move_to(cr, x - r, -h - r * 0.2);
    cairo_curve_to(cr, x - r, -h + r * 1.3, x + r, -h + r * 1.3, x + r, -h - r * 0.2);
    cairo_line_to(cr, x + r * 0.5, -h - r * 0.9);
    cairo_line_to(cr, x, -h - r * 0.3);
    cairo_line_to(cr, x - r * 0.5, -h - r * 0.9);
    cairo_close_path(cr);
    Fill(cr, c, 1.4);
  }
}

void Sunflower(cairo_t* cr, double s, const Rgb* tint) {
  Shadow(cr, 24 * s, 9 * s);
  for (int i = 0; i < 2; ++i) {
    double x = (i == 0 ? -8 : 10) * s, h = (i == 0 ? 92 : 70) * s;
    cairo_move_to(cr, x * 0.5, 0);
    cairo_curve_to(cr, x * 0.5, -h * 0.4, x, -h * 0.7, x, -h);
    InkedStroke(cr, pal::kLeaf, 3.2 * s, 1.2);
    for (int k = -1; k <= 1; k += 2) {
      cairo_save(cr);
      cairo_translate(cr, x * 0.7 + k * 6 * s, -h * 0.45);
      cairo_rotate(cr, k * 0.9);
      EllipsePath(cr, 0, 0, 4 * s, 10 * s);
      Fill(cr, pal::kLeafDark, 1.2);
      cairo_restore(cr);
    }
    double r = (i == 0 ? 15 : 12) * s;
    Rgb petal = tint ? *tint : pal::kYellow;
    for (int k = 0; k < 12; ++k) {
      // Twelve petals, 30 degrees apart: the origin moves to the head and is turned, so each
      // ellipse points outwards. A petal reaches from 0.45 r to 1.55 r, and the disc of 0.7 r
      // drawn later hides the inner ends.
      double a = k * kPi / 6;
      cairo_save(cr);
      cairo_translate(cr, x, -h);
      cairo_rotate(cr, a);
      EllipsePath(cr, r, 0, r * 0.55, r * 0.25);
      Fill(cr, petal, 1.1);
      cairo_restore(cr);
    }
    EllipsePath(cr, x, -h, r * 0.7, r * 0.7);
    Fill(cr, Hex(0x8a5a3c), 1.4);
  }
}

}  // namespace

// Keep this list in step with the branches of DrawPlant, which draws nothing for a name it does
// not know.
bool IsPlant(const std::string& art) {
  return art == "tree" || art == "pinetree" || art == "blossomtree" || art == "bush" || art == "flowers" ||
         art == "tulips" || art == "sunflower";
}

void DrawPlant(cairo_t* cr, const std::string& art, double size, const Rgb* tint, uint64_t seed) {
  Rng rng(seed);
  double s = size;
  // The fruit toss is evaluated before Tree starts, so it takes the first number of the sequence.
  // A null tint selects the plant's own colour.
  if (art == "tree")
    Tree(cr, s, tint ? *tint : pal::kLeaf, rng, false, rng.Uniform(0, 1) < 0.5);
  else if (art == "blossomtree")
    Tree(cr, s, tint ? *tint : Hex(0xf7a8c4), rng, true, false);
  else if (art == "pinetree")
    PineTree(cr, s, tint ? *tint : Hex(0x4f9e6a), rng);
  else if (art == "bush")
    Bush(cr, s, tint ? *tint : pal::kLeaf, rng, true);
  else if (art == "flowers")
    Flowers(cr, s, tint, rng);
  else if (art == "tulips")
    Tulips(cr, s, tint, rng);
  else if (art == "sunflower")
    Sunflower(cr, s, tint);
}

void DrawGrassTuft(cairo_t* cr, int variant) {
  Rng rng(static_cast<uint64_t>(variant) + 99);
  // The variant sets the number of blades (5 to 7), the half width (10, 13 or 16) and the shade.
  // Variant 5, for example, has 7 blades, half width 16, dark grass and a white flower.
  int blades = 5 + variant % 3;
  Rgb c = variant % 2 ? pal::kGrassDark : Hex(0x6fb857);
  double w = 10 + 3 * (variant % 3);
  EllipsePath(cr, 0, 0, w + 4, 3.5);
  SetColor(cr, pal::kShadow, 0.15);
  cairo_fill(cr);
  for (int i = 0; i < blades; ++i) {
    // Spreads the blades evenly from -w to w. There are at least five for variants from 0 up, so
    // the divisor is not zero. Height shrinks towards the sides, to about 55 % at the outermost
    // blades.
    double x = -w + 2 * w * i / (blades - 1);
    double h = rng.Uniform(10, 20) * (1 - std::fabs(x) / (w * 2.2));
    double lean = x * 0.35 + rng.Uniform(-2, 2);
    cairo_move_to(cr, x - 2.6, 0);
    cairo_curve_to(cr, x - 2, -h * 0.5, x + lean - 1, -h * 0.8, x + lean, -h);
    cairo_curve_to(cr, x + lean * 0.6 + 1, -h * 0.7, x + 2, -h * 0.4, x + 2.6, 0);
    cairo_close_path(cr);
    SetColor(cr, i % 2 ? c : Light(c, 0.15));
    cairo_fill_preserve(cr);
    SetColor(cr, Ink(c), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  if (variant >= 4) {
    Flower(cr, rng.Uniform(-4, 4), -16, 3, variant % 2 ? pal::kWhite : pal::kYellow);
  }
}

}  // namespace art
