// The care mini-games' pictures: the card they sit on, the cursors that
// follow the finger (paws, comb, cloth, sponge, scoop) and each game's
// stages. World pictures at 64 pixels per unit, laid out for the fully
// zoomed-out view.

#include <cmath>
#include <string>

#include "Art.h"

namespace art {

namespace {

constexpr double kPpu = 64.0;
const std::string kDir = "Sprites/MiniGames/";

void Mg(Studio& st, const std::string& name, const Draw& draw, double ppu = kPpu) { st.Sprite(kDir + name, draw, ppu); }

// Strokes the current path and, as cairo_stroke does, clears it. A caller that also wants a fill
// must use cairo_fill_preserve first, and one that wants two strokes must build the path twice, as
// Can and Note do. The width grows with any cairo_scale in force.
void Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0) {
  SetColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.5) {
  EllipsePath(cr, x, y, rx, ry);
  SetColor(cr, pal::kWhite, alpha);
  cairo_fill(cr);
}

// The four toes and the pad of a paw print, in one path.
void PawPrintPath(cairo_t* cr, double x, double y, double s) {
  EllipsePath(cr, x, y + 4 * s, 14 * s, 11 * s);
  for (int i = 0; i < 4; ++i) {
    // i - 1.5 runs through -1.5, -0.5, 0.5 and 1.5, so the toes fan out evenly around straight up,
    // about 18 and 53 degrees to either side.
    double a = -kPi / 2 + (i - 1.5) * 0.62;
    EllipsePath(cr, x + std::cos(a) * 22 * s, y + std::sin(a) * 22 * s, 5.5 * s, 6.5 * s);
  }
}

// xyr holds n triples of x, y and size, so it must have at least 3 * n values; nothing checks
// this. The sparkles share one path and are painted together.
void Sparkles(cairo_t* cr, const double* xyr, int n) {
  for (int i = 0; i < n; ++i) SparklePath(cr, xyr[3 * i], xyr[3 * i + 1], xyr[3 * i + 2]);
  FillOutline(cr, pal::kYellow, 2.0);
}

void HeartShape(cairo_t* cr, double x, double y, double s, Rgb c = Hex(0xf4607a)) {
  HeartPath(cr, x, y, s);
  FillShaded(cr, c, y - s, y + s, 3.0);
  Shine(cr, x - s * 0.4, y - s * 0.35, s * 0.2, s * 0.13, 0.6);
}

// The fish faces left and spans x -38 to 44 around its own origin, which makes it 82 * s wide. s
// must not be zero, as it scales the matrix and divides the outline width.
void FishShape(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, -38, 0);
  cairo_curve_to(cr, -22, -30, 18, -30, 26, 0);
  cairo_curve_to(cr, 18, 30, -22, 30, -38, 0);
  cairo_close_path(cr);
  // The tail starts at x 22, inside the body, which reaches 26, so no gap shows. Both shapes run
  // clockwise on screen; under cairo's default winding rule, opposite directions would cancel out
  // and leave a hole where they overlap.
  cairo_move_to(cr, 22, 0);
  cairo_line_to(cr, 44, -20);
  cairo_curve_to(cr, 40, -6, 40, 6, 44, 20);
  cairo_close_path(cr);
  // Dividing by s undoes the scale above, so small and large fish get an equally thick outline.
  FillShaded(cr, c, -28, 28, 3.0 / s);
  EllipsePath(cr, -22, -4, 5, 5);
  SetColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A cat's paw seen from below: the cursor of the tap and carry games.
void PawHand(cairo_t* cr, double s, Rgb fur = pal::kWhite) {
  cairo_save(cr);
  cairo_scale(cr, s, s);
  RoundRectPath(cr, -26, 10, 52, 60, 22);
  FillShaded(cr, fur, 10, 70, 3.0 / s, 0.5);
  EllipsePath(cr, 0, 0, 36, 32);
  FillShaded(cr, fur, -32, 32, 3.0 / s, 0.5);
  EllipsePath(cr, 0, 8, 15, 12);
  for (int i = 0; i < 4; ++i) {
    double a = -kPi / 2 + (i - 1.5) * 0.55;
    EllipsePath(cr, std::cos(a) * 21, 4 + std::sin(a) * 21, 6, 7);
  }
  SetColor(cr, pal::kPink);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A crumpled paper ball, a can, a banana peel, a bottle.
void Rubbish(cairo_t* cr, int kind, double s) {
  cairo_save(cr);
  cairo_scale(cr, s, s);
  // Kinds 0 to 2 have their own case and any other number draws the bottle. Widths written as 3.0
  // / s keep their thickness, while plain ones scale with the picture: at s 1.6 the paper's
  // creases of 2.5 come out 4 wide.
  switch (kind) {
    case 0: {
      const double ball[] = {-30, -8, -14, -30, 12, -28, 30, -10, 26, 18, 4, 30, -22, 22};
      BlobPath(cr, ball, 7);
      FillShaded(cr, pal::kWhite, -30, 30, 3.0 / s, 0.6);
      cairo_move_to(cr, -18, -6);
      cairo_line_to(cr, 2, 4);
      cairo_line_to(cr, 14, -14);
      cairo_move_to(cr, -8, 18);
      cairo_line_to(cr, 8, 8);
      Stroke(cr, pal::kStoneDark, 2.5);
      break;
    }
    case 1:
      cairo_rotate(cr, 0.4);
      RoundRectPath(cr, -20, -30, 40, 60, 8);
      FillShaded(cr, pal::kRed, -30, 30, 3.0 / s);
      RoundRectPath(cr, -20, -8, 40, 16, 2);
      FillOutline(cr, pal::kWhite, 2.0);
      EllipsePath(cr, 0, -30, 20, 6);
      FillOutline(cr, pal::kStone, 2.0);
      break;
    case 2:
      cairo_move_to(cr, 0, -32);
      cairo_curve_to(cr, 14, -20, 34, 4, 30, 26);
      cairo_curve_to(cr, 18, 10, 8, 2, 2, 0);
      cairo_curve_to(cr, -4, 6, -20, 14, -32, 22);
      cairo_curve_to(cr, -30, 0, -12, -18, 0, -32);
      cairo_close_path(cr);
      FillShaded(cr, pal::kYellow, -32, 26, 3.0 / s);
      cairo_move_to(cr, 2, 0);
      cairo_curve_to(cr, 2, 14, 6, 24, 0, 32);
      cairo_curve_to(cr, -6, 22, -4, 12, 2, 0);
      FillOutline(cr, Hex(0xf7f0c4), 2.0);
      break;
    default:
      cairo_rotate(cr, -0.5);
      RoundRectPath(cr, -14, -16, 28, 48, 8);
      RoundRectPath(cr, -7, -34, 14, 20, 3);
      FillShaded(cr, pal::kMint, -34, 32, 3.0 / s);
      RoundRectPath(cr, -9, -40, 18, 8, 2);
      FillOutline(cr, pal::kBlue, 2.0);
      Shine(cr, -6, 4, 3, 14, 0.55);
      break;
  }
  cairo_restore(cr);
}

// ---- The shared pieces --------------------------------------------------------

void Card(cairo_t* cr) {
  // 15.2 by 19.6 world units at the 40 pixels per unit that the job passes for this picture, so
  // 608 by 784 pixels. The factor here and the one in the job have to change together.
  const double w = 15.2 * 40, h = 19.6 * 40;
  RoundRectPath(cr, -w / 2, -h / 2 + 8, w, h, 56);
  SetColor(cr, pal::kShadow, 0.35);
  cairo_fill(cr);
  RoundRectPath(cr, -w / 2, -h / 2, w, h, 56);
  FillShaded(cr, pal::kUiPanel, -h / 2, h / 2, 5.0, 0.4);
  RoundRectPath(cr, -w / 2 + 22, -h / 2 + 22, w - 44, h - 44, 40);
  Stroke(cr, pal::kCream, 6);
  // Faint paw prints in two corners.
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    cairo_translate(cr, k ? w / 2 - 70 : -w / 2 + 70, k ? h / 2 - 80 : -h / 2 + 150);
    PawPrintPath(cr, 0, 4, 1.0);
    SetColor(cr, pal::kCream);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void Cushion(cairo_t* cr) {
  EllipsePath(cr, 0, 10, 230, 70);
  SetColor(cr, pal::kShadow, 0.25);
  cairo_fill(cr);
  EllipsePath(cr, 0, 0, 220, 64);
  FillShaded(cr, pal::kPurple, -64, 64, 3.5);
  EllipsePath(cr, 0, -10, 170, 40);
  SetColor(cr, Light(pal::kPurple, 0.35));
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    EllipsePath(cr, i * 90, -6 + std::abs(i) * 6, 7, 5);
    SetColor(cr, Shade(pal::kPurple, 0.3));
    cairo_fill(cr);
  }
}

void Bin(cairo_t* cr) {
  cairo_move_to(cr, -80, -70);
  cairo_line_to(cr, 80, -70);
  cairo_line_to(cr, 66, 110);
  cairo_line_to(cr, -66, 110);
  cairo_close_path(cr);
  FillShaded(cr, pal::kRoofTeal, -70, 110, 3.5);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, i * 40, -40);
    // The outer ribs lean inwards, from 40 to 34 pixels off centre, to go with the sides, which
    // narrow from 80 to 66. The middle rib stays upright.
    cairo_line_to(cr, i * 34, 90);
  }
  Stroke(cr, Shade(pal::kRoofTeal, 0.3), 5);
  RoundRectPath(cr, -96, -96, 192, 32, 14);
  FillShaded(cr, Light(pal::kRoofTeal, 0.15), -96, -64, 3.5);
  RoundRectPath(cr, -24, -116, 48, 24, 10);
  FillOutline(cr, Shade(pal::kRoofTeal, 0.2), 3.0);
  // A paw sticker says whose bin it is.
  PawPrintPath(cr, 0, 30, 1.12);
  SetColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
}

// ---- The games' stages --------------------------------------------------------

// The water bowl: level 0 (empty) to 4 (full); full adds sparkles.
void WaterBowl(cairo_t* cr, double level, bool sparkle) {
  const double top = -40, rim = 200;
  EllipsePath(cr, 0, 96, 210, 30);
  SetColor(cr, pal::kShadow, 0.25);
  cairo_fill(cr);
  // The bowl's body.
  cairo_move_to(cr, -rim, top);
  cairo_curve_to(cr, -190, 60, -120, 96, 0, 96);
  cairo_curve_to(cr, 120, 96, 190, 60, rim, top);
  cairo_close_path(cr);
  FillShaded(cr, pal::kBlue, top, 96, 4.0);
  // The inside and the water in it.
  EllipsePath(cr, 0, top, rim, 46);
  FillOutline(cr, Shade(pal::kBlue, 0.35), 4.0);
  if (level > 0) {
    // The water widens and rises with the level. Level 1 gives f 0.25, a half width of 131 and a
    // centre at y -22; level 4 gives f 1, a half width of 194 and y -40, just inside the rim of
    // 200.
    double f = level / 4.0;
    double rx = rim * (0.55 + 0.42 * f), ry = 46 * (0.5 + 0.45 * f);
    EllipsePath(cr, 0, top + 24 * (1 - f), rx, ry);
    SetColor(cr, pal::kWater);
    cairo_fill_preserve(cr);
    Stroke(cr, pal::kWaterDeep, 3);
    Shine(cr, -rx * 0.4, top + 24 * (1 - f) - ry * 0.3, rx * 0.25, ry * 0.2, 0.6);
  }
  // A fish painted on the bowl.
  FishShape(cr, 0, 40, 0.9, pal::kWhite);
  if (sparkle) {
    const double s[] = {-170, -120, 26, 150, -140, 20, 40, -130, 16, 220, 10, 14};
    Sparkles(cr, s, 4);
    HeartShape(cr, -60, -150, 30);
  }
  if (level == 0) {
    // One drop falling, so an empty bowl asks for water.
    cairo_move_to(cr, 0, -200);
    cairo_curve_to(cr, 16, -176, 20, -160, 0, -150);
    cairo_curve_to(cr, -20, -160, -16, -176, 0, -200);
    FillOutline(cr, pal::kWater, 3.0);
  }
}

void Can(cairo_t* cr, int stage) {
  // Painted before the rotation, so the shadow stays flat on the ground while the can tilts.
  EllipsePath(cr, 0, 150, 150, 26);
  SetColor(cr, pal::kShadow, 0.25);
  cairo_fill(cr);
  cairo_save(cr);
  // Stages 0 and 1 are two rocking poses of the closed can, leaning about 9 degrees left and then
  // right. Stage 2 is the opened can and stands upright.
  if (stage < 2) cairo_rotate(cr, stage == 0 ? -0.16 : 0.16);
  RoundRectPath(cr, -130, -70, 260, 210, 24);
  FillShaded(cr, pal::kStone, -70, 140, 4.0);
  RoundRectPath(cr, -130, -10, 260, 100, 4);
  FillShaded(cr, pal::kOrange, -10, 90, 3.0);
  FishShape(cr, 0, 40, 1.3, pal::kWhite);
  for (int y : {-40, 115}) {
    cairo_move_to(cr, -124, y);
    cairo_line_to(cr, 124, y);
  }
  Stroke(cr, pal::kStoneDark, 4);
  if (stage < 2) {
    EllipsePath(cr, 0, -70, 130, 34);
    FillShaded(cr, Light(pal::kStone, 0.2), -104, -36, 4.0);
    EllipsePath(cr, 0, -70, 104, 24);
    Stroke(cr, pal::kStoneDark, 3);
    // The pull ring.
    EllipsePath(cr, 50, -74, 26, 12);
    // The ring is stroked twice, dark at width 9 and then gold at width 5, which leaves a dark
    // edge of 2 on either side. Its path is built again in between because the first stroke uses
    // it up.
    Stroke(cr, Ink(pal::kStone), 9);
    EllipsePath(cr, 50, -74, 26, 12);
    Stroke(cr, pal::kGold, 5);
    // Wobble marks.
    double side = stage == 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, side * (170 + i * 6), -60 + i * 50);
      cairo_line_to(cr, side * (196 + i * 6), -70 + i * 50);
    }
    Stroke(cr, pal::kInk, 5, 0.6);
  } else {
    EllipsePath(cr, 0, -70, 130, 34);
    FillOutline(cr, Hex(0xe9a06a), 4.0);
    EllipsePath(cr, -30, -76, 50, 16);
    EllipsePath(cr, 40, -66, 44, 14);
    SetColor(cr, Hex(0xf2c094));
    cairo_fill(cr);
    // The lid peeled back.
    cairo_save(cr);
    // Moving the origin to the back edge of the opening, y -70 - 34 = -104, makes the lid turn
    // about that edge. With the two calls swapped it would swing about the can's middle.
    cairo_translate(cr, 0, -104);
    cairo_rotate(cr, -0.5);
    EllipsePath(cr, 40, -90, 120, 34);
    FillShaded(cr, Light(pal::kStone, 0.2), -124, -56, 4.0);
    cairo_restore(cr);
    FishShape(cr, -10, -140, 1.1, pal::kBlue);
    const double s[] = {-170, -150, 24, 180, -200, 20, 150, 20, 14};
    Sparkles(cr, s, 3);
  }
  cairo_restore(cr);
}

// The comb: 0 clean, 1 and 2 gathering fluff, 3 done with sparkles.
void Comb(cairo_t* cr, int stage) {
  cairo_save(cr);
  cairo_rotate(cr, -0.25);
  RoundRectPath(cr, -90, -40, 180, 40, 16);
  FillShaded(cr, pal::kPink, -40, 0, 3.5);
  for (int i = 0; i < 9; ++i) {
    double x = -78 + i * 19.5;
    RoundRectPath(cr, x - 5, -4, 10, 56, 5);
  }
  FillShaded(cr, Light(pal::kPink, 0.2), -4, 52, 3.0);
  Shine(cr, -40, -28, 34, 6, 0.55);
  // Stage 1 adds a layer of three tufts and stage 2 a second layer of five. Because i stops at 2,
  // stage 3 shows the same two layers, with the sparkles on top.
  for (int i = 0; i < stage && i < 2; ++i) {
    for (int k = 0; k < 3 + i * 2; ++k) {
      // The remainder keeps the tufts along the comb. For i 1 and k 4 the sum is 148 + 19 = 167,
      // which wraps to 17 and gives x -53.
      double x = -70 + (k * 37 + i * 19) % 150;
      EllipsePath(cr, x, 30 + (k % 2) * 10, 18 + i * 4, 12 + i * 3);
    }
    SetColor(cr, Hex(0xf2dcc2), 0.95);
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xc8ab8c), 2);
  }
  cairo_restore(cr);
  if (stage == 3) {
    const double s[] = {-100, -60, 22, 90, -70, 18, 10, 70, 16};
    Sparkles(cr, s, 3);
  }
}

// The window: a sunny garden behind fog that clears a fifth at a time.
void Window(cairo_t* cr, int stage) {
  const double w = 520, h = 600;
  RoundRectPath(cr, -w / 2 - 30, -h / 2 - 30, w + 60, h + 60, 30);
  FillShaded(cr, pal::kWood, -h / 2, h / 2, 4.0);
  RoundRectPath(cr, -w / 2, -h / 2, w, h, 14);
  // This save and its restore bracket the clip. Without them the crossbars and the sparkles would
  // be cut off at the pane too.
  cairo_save(cr);
  // Keeping the path lets the same rectangle that sets the clip be filled with sky. The hills
  // reach well past the pane and rely on the clip to trim them.
  cairo_clip_preserve(cr);
  SetColor(cr, pal::kSky);
  cairo_fill(cr);
  EllipsePath(cr, 120, -170, 60, 60);
  FillOutline(cr, pal::kYellow, 3.0);
  EllipsePath(cr, -200, 300, 300, 160);
  EllipsePath(cr, 220, 320, 300, 180);
  SetColor(cr, pal::kGrass);
  cairo_fill(cr);
  EllipsePath(cr, -110, 40, 70, 80);
  FillOutline(cr, pal::kLeaf, 3.0);
  RoundRectPath(cr, -120, 100, 20, 90, 8);
  FillOutline(cr, pal::kWoodDark, 3.0);
  HeartShape(cr, 120, 120, 34);
  // The fog: thick at first, gone at the end.
  double fog = (5 - stage) / 5.0;
  // The fog loses a fifth per stage: stage 0 gives a veil of alpha 0.92, stage 2 has fog 0.6 and
  // about 0.55, and stage 5 has none and skips this block.
  if (fog > 0) {
    SetColor(cr, Hex(0xf2f5f8), 0.92 * fog);
    cairo_paint(cr);
    for (int i = 0; i < 9; ++i) {
      // The remainders scatter the wisps without random numbers, so they keep their places from
      // stage to stage and just fade. For i 4 this gives x -72 and y 116.
      EllipsePath(cr, -200 + (i * 137) % 420, -240 + (i * 89) % 500, 50 + (i % 3) * 14, 24);
      SetColor(cr, pal::kWhite, 0.6 * fog);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  cairo_move_to(cr, 0, -h / 2);
  cairo_line_to(cr, 0, h / 2);
  cairo_move_to(cr, -w / 2, 0);
  cairo_line_to(cr, w / 2, 0);
  Stroke(cr, pal::kWood, 18);
  if (stage == 5) {
    const double s[] = {-180, -200, 26, 200, 40, 22, -60, 220, 18};
    Sparkles(cr, s, 3);
  }
}

void Cloth(cairo_t* cr) {
  const double c[] = {-70, -50, 20, -66, 74, -40, 64, 40, -10, 62, -76, 44};
  // The count is given by hand and must match the array, here 6 pairs of x and y.
  BlobPath(cr, c, 6);
  FillShaded(cr, pal::kBlue, -66, 62, 3.5);
  cairo_move_to(cr, -40, -10);
  cairo_line_to(cr, 40, -20);
  cairo_move_to(cr, -36, 20);
  cairo_line_to(cr, 36, 10);
  Stroke(cr, Light(pal::kBlue, 0.4), 5);
}

// The cat's round cushion on which the mud spots lie.
void Mat(cairo_t* cr) {
  EllipsePath(cr, 0, 14, 300, 250);
  SetColor(cr, pal::kShadow, 0.25);
  cairo_fill(cr);
  EllipsePath(cr, 0, 0, 300, 250);
  FillShaded(cr, Hex(0x9fd6f0), -250, 250, 4.0);
  EllipsePath(cr, 0, 0, 250, 205);
  Stroke(cr, pal::kWhite, 8, 0.8);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    EllipsePath(cr, std::cos(a) * 150, std::sin(a) * 120, 16, 16);
  }
  SetColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
  HeartShape(cr, 0, 0, 40, pal::kPinkLight);
}

void Dirt(cairo_t* cr, int seed) {
  double pts[16];
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    // The remainder is 0 to 4, so the radius runs from 58 to 94 in steps of 9; seed 1 with i 2
    // gives 33 % 5 = 3 and a radius of 85. Nothing is random: a seed gives the same spot on each
    // run, and seeds 0 to 4 give five different outlines. Seeds should not be negative, or the
    // radius could drop below 58.
    double r = 58 + ((seed * 7 + i * 13) % 5) * 9;
    pts[2 * i] = std::cos(a) * r;
    pts[2 * i + 1] = std::sin(a) * r * 0.8;
  }
  BlobPath(cr, pts, 8);
  FillOutline(cr, pal::kSoilDark, 3.0, 0.92);
  EllipsePath(cr, 60 + seed * 4, -40, 14, 11);
  EllipsePath(cr, -70, 36 - seed * 3, 10, 8);
  SetColor(cr, pal::kSoilDark, 0.9);
  cairo_fill(cr);
  Shine(cr, -14, -14, 18, 8, 0.2);
}

void Sponge(cairo_t* cr) {
  RoundRectPath(cr, -70, -46, 140, 92, 22);
  FillShaded(cr, pal::kYellow, -46, 46, 3.5);
  RoundRectPath(cr, -70, 14, 140, 32, 14);
  FillOutline(cr, pal::kLeaf, 3.0);
  for (int i = 0; i < 5; ++i) EllipsePath(cr, -44 + i * 22, -20 + (i % 2) * 12, 5, 5);
  SetColor(cr, pal::kGoldDark);
  cairo_fill(cr);
  // The bubbles shrink from 16 to 13 to 10, with the middle one 18 pixels higher. Their path is
  // kept after the fill for the rim.
  for (int i = 0; i < 3; ++i) EllipsePath(cr, -50 + i * 46, -70 - (i % 2) * 18, 16 - i * 3, 16 - i * 3);
  SetColor(cr, pal::kFoam, 0.9);
  cairo_fill_preserve(cr);
  Stroke(cr, pal::kWater, 2.5);
}

// The litter box with 3 - stage clumps left.
void Litter(cairo_t* cr, int stage) {
  RoundRectPath(cr, -190, -70, 380, 150, 30);
  FillShaded(cr, pal::kRoofBlue, -70, 80, 4.0);
  RoundRectPath(cr, -166, -56, 332, 60, 24);
  FillShaded(cr, pal::kSand, -56, 4, 3.0);
  // The remainders spread the grains over x -150 to 149 and y -40 to -5, which lies inside the
  // sand, so no clip is needed.
  for (int i = 0; i < 14; ++i) EllipsePath(cr, -150 + (i * 53) % 300, -40 + (i * 17) % 36, 3, 3);
  SetColor(cr, Shade(pal::kSand, 0.25));
  cairo_fill(cr);
  const double clumps[3][2] = {{-90, -30}, {10, -38}, {100, -26}};
  // Starting at stage takes the clumps away from the left: stage 1 leaves the last two, and stage
  // 3 skips the loop and gets the sparkles instead.
  for (int i = stage; i < 3; ++i) {
    const double* c = clumps[i];
    const double b[] = {c[0] - 28, c[1],      c[0] - 10, c[1] - 20, c[0] + 18,
                        c[1] - 16, c[0] + 28, c[1] + 4,  c[0],      c[1] + 14};
    BlobPath(cr, b, 5);
    FillOutline(cr, Hex(0x9b8a7a), 3.0);
  }
  if (stage == 3) {
    const double s[] = {-120, -100, 22, 130, -110, 18};
    Sparkles(cr, s, 2);
  }
  // A paw on the front.
  PawPrintPath(cr, 0, 40, 1.0);
  SetColor(cr, pal::kWhite, 0.8);
  cairo_fill(cr);
}

void Scoop(cairo_t* cr, bool carrying) {
  RoundRectPath(cr, -14, 30, 28, 100, 12);
  FillShaded(cr, pal::kRoofRed, 30, 130, 3.5);
  RoundRectPath(cr, -62, -60, 124, 96, 24);
  FillShaded(cr, pal::kRoofRed, -60, 36, 3.5);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 4; ++i) {
      // The slots are painted in a darker red rather than cut out, so nothing behind the scoop
      // shows through them.
      RoundRectPath(cr, -44 + i * 24, -40 + r * 34, 14, 24, 6);
    }
  SetColor(cr, Shade(pal::kRoofRed, 0.45));
  cairo_fill(cr);
  if (carrying) {
    const double b[] = {-36, -50, -10, -82, 24, -78, 40, -46, 4, -36};
    BlobPath(cr, b, 5);
    FillOutline(cr, Hex(0x9b8a7a), 3.0);
  }
}

// The letter shapes come from whatever font the machine provides for sans-serif, so the picture
// can differ a little from one machine to another.
void Zzz(cairo_t* cr) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double sizes[3] = {70, 54, 40};
  const double xy[3][2] = {{-60, 40}, {10, -20}, {64, -70}};
  for (int i = 0; i < 3; ++i) {
    cairo_set_font_size(cr, sizes[i]);
    cairo_move_to(cr, xy[i][0], xy[i][1]);
    cairo_text_path(cr, "Z");
    FillOutline(cr, pal::kBlue, 3.0);
  }
}

void Note(cairo_t* cr) {
  EllipsePath(cr, -20, 36, 24, 18);
  EllipsePath(cr, 40, 24, 24, 18);
  FillOutline(cr, pal::kPurple, 3.0);
  cairo_move_to(cr, 2, 36);
  cairo_line_to(cr, 2, -50);
  cairo_line_to(cr, 62, -62);
  cairo_line_to(cr, 62, 24);
  // This dark stroke goes under a purple one of width 8, which leaves a rim of 2.5 on either side.
  Stroke(cr, Ink(pal::kPurple), 13);
  cairo_move_to(cr, 2, 36);
  cairo_line_to(cr, 2, -50);
  cairo_line_to(cr, 62, -62);
  cairo_line_to(cr, 62, 24);
  Stroke(cr, pal::kPurple, 8);
}

// The bucket with 3 - stage fish left in it.
void Bucket(cairo_t* cr, int stage) {
  // Each row is x, y and a turn in radians. An unturned fish faces left, so -1.5 points its nose
  // down and its tail up; the outer two are turned so that their tails lean towards the middle.
  const double fish[3][3] = {{-50, -80, -0.9}, {0, -96, -1.5}, {50, -80, -2.2}};
  // Fish come before the bucket, so that its opening hides their noses. They leave from the left
  // as stage rises.
  for (int i = stage; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, fish[i][0], fish[i][1]);
    cairo_rotate(cr, fish[i][2]);
    FishShape(cr, 0, 0, 1.1, i == 1 ? pal::kOrange : pal::kBlue);
    cairo_restore(cr);
  }
  cairo_move_to(cr, -100, -40);
  cairo_line_to(cr, 100, -40);
  cairo_line_to(cr, 80, 100);
  cairo_line_to(cr, -80, 100);
  cairo_close_path(cr);
  FillShaded(cr, pal::kWood, -40, 100, 4.0);
  for (int y : {0, 60}) {
    cairo_move_to(cr, -96 + (y / 60.0) * 8, y);
    cairo_line_to(cr, 96 - (y / 60.0) * 8, y);
  }
  Stroke(cr, pal::kStoneDark, 8);
  EllipsePath(cr, 0, -40, 100, 20);
  FillOutline(cr, pal::kWoodDark, 3.5);
  if (stage == 3) {
    const double s[] = {-90, -90, 20, 90, -100, 16};
    Sparkles(cr, s, 2);
  }
}

void Plate(cairo_t* cr) {
  EllipsePath(cr, 0, 10, 130, 46);
  SetColor(cr, pal::kShadow, 0.25);
  cairo_fill(cr);
  EllipsePath(cr, 0, 0, 130, 46);
  FillShaded(cr, pal::kWhite, -46, 46, 3.5);
  EllipsePath(cr, 0, -4, 90, 28);
  Stroke(cr, pal::kPinkLight, 6);
  // A cat's face on the rim: where the fish goes.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 80, -30);
    cairo_line_to(cr, s * 100, -80);
    cairo_line_to(cr, s * 40, -44);
  }
  FillOutline(cr, pal::kWhite, 3.5);
}

void FishHand(cairo_t* cr, bool carrying) {
  PawHand(cr, 1.0, Hex(0xf3c89a));
  if (carrying) {
    cairo_save(cr);
    cairo_rotate(cr, -0.4);
    // Under the turn of -0.4 the point (0, -40) lands near (-16, -37), so the fish lies tilted
    // across the toes, a little left of centre.
    FishShape(cr, 0, -40, 1.0, pal::kBlue);
    cairo_restore(cr);
  }
}

void Grab(cairo_t* cr, bool carrying) {
  PawHand(cr, 1.0, Hex(0xc9c1d9));
  if (carrying) {
    cairo_save(cr);
    cairo_translate(cr, 0, -40);
    Rubbish(cr, 0, 0.8);
    cairo_restore(cr);
  }
}

void Floor(cairo_t* cr) {
  RoundRectPath(cr, -400, -380, 800, 760, 60);
  FillShaded(cr, pal::kGrassLight, -380, 380, 4.0, 0.4);
  for (int i = 0; i < 18; ++i) {
    // Fixed remainders keep the tufts within x -340 to 339 and y -320 to 319, inside the lawn's
    // edge. For i 5 this gives (-235, 245).
    double x = -340 + (i * 157) % 680, y = -320 + (i * 113) % 640;
    cairo_move_to(cr, x - 8, y + 8);
    cairo_line_to(cr, x, y - 10);
    cairo_line_to(cr, x + 8, y + 8);
  }
  // One stroke covers the whole set, so tufts that cross don't darken each other at alpha 0.7.
  Stroke(cr, pal::kGrassDark, 3.5, 0.7);
}

void Dispenser(cairo_t* cr) {
  // The hopper with kibble in it.
  cairo_move_to(cr, -150, -200);
  cairo_line_to(cr, 150, -200);
  cairo_line_to(cr, 60, 40);
  cairo_line_to(cr, -60, 40);
  cairo_close_path(cr);
  SetColor(cr, pal::kSky, 0.85);
  cairo_fill_preserve(cr);
  Stroke(cr, Ink(pal::kSky), 4);
  // The kibble's top edge is 118 either side of the middle, close to where the sloping walls are
  // at y -110. It is painted over the translucent glass and so isn't tinted by it.
  cairo_move_to(cr, -118, -110);
  cairo_line_to(cr, 118, -110);
  cairo_line_to(cr, 60, 40);
  cairo_line_to(cr, -60, 40);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xc07a42));
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) EllipsePath(cr, -90 + (i * 47) % 180, -96 + (i * 29) % 110, 12, 8);
  SetColor(cr, Hex(0xe09a5c));
  cairo_fill(cr);
  Shine(cr, -100, -160, 18, 30, 0.5);
  // The body and the spout.
  RoundRectPath(cr, -110, 40, 220, 120, 24);
  FillShaded(cr, pal::kRoofRed, 40, 160, 4.0);
  RoundRectPath(cr, -40, 160, 80, 40, 10);
  FillShaded(cr, Shade(pal::kRoofRed, 0.2), 160, 200, 3.5);
  // The big button.
  EllipsePath(cr, 0, 100, 44, 40);
  FillShaded(cr, pal::kYellow, 60, 140, 4.0);
  PawPrintPath(cr, 0, 100, 1.1);
  SetColor(cr, pal::kGoldDark);
  cairo_fill(cr);
}

void FoodBowl(cairo_t* cr) {
  cairo_move_to(cr, -200, -30);
  cairo_curve_to(cr, -190, 60, -120, 90, 0, 90);
  cairo_curve_to(cr, 120, 90, 190, 60, 200, -30);
  cairo_close_path(cr);
  FillShaded(cr, pal::kPink, -30, 90, 4.0);
  FishShape(cr, 0, 34, 0.9, pal::kWhite);
  // The rim is an open curve that sags from y -30 at the ends to y -12 in the middle, which makes
  // the flat front look round.
  cairo_move_to(cr, -200, -30);
  cairo_curve_to(cr, -140, -6, 140, -6, 200, -30);
  Stroke(cr, Ink(pal::kPink), 4);
}

void Kibble(cairo_t* cr) { FishShape(cr, 0, 0, 0.55, Hex(0xc07a42)); }

}  // namespace

// Appends four jobs and keeps those already in the vector. Nothing is drawn until a job runs, and
// the loop numbers are captured by value, so the drawing lambdas don't depend on the loops still
// being alive.
void AddMiniGameJobs(const Tables&, std::vector<Job>& jobs) {
  jobs.push_back({"minigames/shared", [](Studio& st) {
                    Mg(st, "Card", Card, 40);
                    Mg(st, "Hand", [](cairo_t* cr) { PawHand(cr, 1.1); });
                    Mg(st, "Heart", [](cairo_t* cr) { HeartShape(cr, 0, 0, 48); });
                    Mg(st, "Note", Note);
                    Mg(st, "Cushion", Cushion);
                    Mg(st, "Bin", Bin);
                    Mg(st, "Zzz", Zzz);
                  }});
  jobs.push_back({"minigames/taps", [](Studio& st) {
                    // Bowl/0 to Bowl/4 show the levels 0 to 4, and Bowl/5 is level 4 again with
                    // the sparkles and the heart.
                    for (int i = 0; i < 6; ++i)
                      Mg(st, "Bowl/" + std::to_string(i), [i](cairo_t* cr) { WaterBowl(cr, i < 5 ? i : 4, i == 5); });
                    for (int i = 0; i < 3; ++i) Mg(st, "Can/" + std::to_string(i), [i](cairo_t* cr) { Can(cr, i); });
                  }});
  jobs.push_back({"minigames/rubs", [](Studio& st) {
                    for (int i = 0; i < 4; ++i) Mg(st, "Comb/" + std::to_string(i), [i](cairo_t* cr) { Comb(cr, i); });
                    for (int i = 0; i < 6; ++i)
                      Mg(st, "Window/" + std::to_string(i), [i](cairo_t* cr) { Window(cr, i); });
                    Mg(st, "Cloth", Cloth);
                    Mg(st, "Mat", Mat);
                    for (int i = 0; i < 5; ++i) Mg(st, "Dirt/" + std::to_string(i), [i](cairo_t* cr) { Dirt(cr, i); });
                    Mg(st, "Sponge", Sponge);
                  }});
  jobs.push_back({"minigames/carry", [](Studio& st) {
                    for (int i = 0; i < 4; ++i)
                      Mg(st, "Litter/" + std::to_string(i), [i](cairo_t* cr) { Litter(cr, i); });
                    // Picture 0 is the loaded scoop and picture 1 the empty one, because carrying
                    // is i == 0. FishHand and Grab below use the same order.
                    for (int i = 0; i < 2; ++i)
                      Mg(st, "Scoop/" + std::to_string(i), [i](cairo_t* cr) { Scoop(cr, i == 0); });
                    for (int i = 0; i < 4; ++i)
                      Mg(st, "Bucket/" + std::to_string(i), [i](cairo_t* cr) { Bucket(cr, i); });
                    Mg(st, "Plate", Plate);
                    for (int i = 0; i < 2; ++i)
                      Mg(st, "FishHand/" + std::to_string(i), [i](cairo_t* cr) { FishHand(cr, i == 0); });
                    for (int i = 0; i < 4; ++i)
                      Mg(st, "Garbage/" + std::to_string(i), [i](cairo_t* cr) { Rubbish(cr, i, 1.6); });
                    for (int i = 0; i < 2; ++i)
                      Mg(st, "Grab/" + std::to_string(i), [i](cairo_t* cr) { Grab(cr, i == 0); });
                    Mg(st, "Floor", Floor);
                    Mg(st, "Dispenser", Dispenser);
                    Mg(st, "FoodBowl", FoodBowl);
                    Mg(st, "Kibble", Kibble);
                  }});
}

}  // namespace art
