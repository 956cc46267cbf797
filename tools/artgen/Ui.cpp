// Interface pictures for the 1080 x 2340 reference layout: panels, buttons,
// tabs, stars, gauges, icons, the currency icons and the bubbles shown in the
// garden. Stretchable pictures carry nine-slice borders in the manifest.

#include <cmath>
#include <functional>
#include <string>

#include "Art.h"

namespace art {

namespace {

void Fill(cairo_t* cr, Rgb c, double line = 3.0) { FillOutline(cr, c, line); }

// Fills the current path from a lighter top to a darker bottom and keeps the path, so the caller
// can stroke the same outline. A caller that wants a new shape without stroking must clear the
// path first.
void Gradient(cairo_t* cr, Rgb c, double y0, double y1, double light = 0.25, double dark = 0.15) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb a = Light(c, light), b = Shade(c, dark);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// A soft, chunky button face: a darker base below, a glossy top.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
  // The base starts 6 lower than the face and ends 8 lower. For Button, with y = 4 and h = 104,
  // the base covers 10 to 108 and the face 4 to 100, so a dark lip of 8 shows below.
  RoundRectPath(cr, x, y + 6, w, h - 6, r);
  SetColor(cr, Shade(c, 0.45));
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundRectPath(cr, x, y, w, h - 8, r);
  Gradient(cr, c, y, y + h - 8);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The shine covers 32 % of the face's height, and its corner radius is half of that, which gives
  // it fully round ends.
  RoundRectPath(cr, x + r * 0.45, y + 6, w - r * 0.9, (h - 8) * 0.32, (h - 8) * 0.16);
  SetColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
}

// Writes one stretchable button. The border of 48 holds the margin of 4 plus the corner radius of
// 34, so the corners stay outside the stretched middle, which is 104 x 16 pixels.
void Button(Studio& st, const std::string& name, Rgb c) {
  st.Canvas("Sprites/UI/" + name, 200, 112, [c](cairo_t* cr) { ButtonFace(cr, 4, 4, 192, 104, 34, c); },
            {48, 48, 48, 48});
}

// Draws on a canvas of size x size from its top-left corner. For 140 the base covers y 10 to 138
// and the face 4 to 132, so the face's centre is 2 above the canvas's centre. Symbols put on top
// are placed a little higher for that reason.
void RoundButton(cairo_t* cr, double size, Rgb c) {
  double r = size / 2 - 4;
  EllipsePath(cr, size / 2, size / 2 + 4, r, r - 2);
  SetColor(cr, Shade(c, 0.45));
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  EllipsePath(cr, size / 2, size / 2 - 2, r, r - 2);
  Gradient(cr, c, 4, size - 8);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  EllipsePath(cr, size / 2, size * 0.3, r * 0.6, r * 0.28);
  SetColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
}

// --- symbols, drawn in a 100 x 100 box centred on the origin -----------------

void Fish(cairo_t* cr, Rgb c) {
  // The body faces left and is made of two mirrored curves. Their control points lie at 30, but
  // the curves reach only 22.5 above and below the axis.
  cairo_move_to(cr, -38, 0);
  cairo_curve_to(cr, -22, -30, 18, -30, 26, 0);
  cairo_curve_to(cr, 18, 30, -22, 30, -38, 0);
  cairo_close_path(cr);
  Gradient(cr, c, -28, 28);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The tail starts at x = 22, inside the body's end at 26, and is painted later, so it covers the
  // join.
  cairo_move_to(cr, 22, 0);
  cairo_line_to(cr, 44, -20);
  cairo_curve_to(cr, 40, -6, 40, 6, 44, 20);
  cairo_close_path(cr);
  Fill(cr, Shade(c, 0.1), 4);
  EllipsePath(cr, -22, -4, 5, 5);
  SetColor(cr, pal::kInk);
  cairo_fill(cr);
  EllipsePath(cr, -23.5, -5.5, 1.8, 1.8);
  SetColor(cr, pal::kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, -6, -14);
  cairo_curve_to(cr, 0, -4, 0, 4, -6, 14);
  SetColor(cr, Shade(c, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  EllipsePath(cr, -12, -14, 10, 4);
  SetColor(cr, pal::kWhite, 0.45);
  cairo_fill(cr);
}

void Coin(cairo_t* cr) {
  // A darker disc 4 lower than the face shows as the coin's thick edge.
  EllipsePath(cr, 0, 4, 40, 40);
  SetColor(cr, pal::kGoldDark);
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(pal::kGold));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  EllipsePath(cr, 0, 0, 40, 40);
  Gradient(cr, pal::kGold, -40, 40, 0.35, 0.05);
  // The line width of 4 set for the edge still applies here: cairo_stroke clears the path but not
  // the width.
  SetColor(cr, Ink(pal::kGold));
  cairo_stroke(cr);
  EllipsePath(cr, 0, 0, 29, 29);
  SetColor(cr, pal::kGoldDark, 0.7);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A paw print stamped in the middle.
  EllipsePath(cr, 0, 6, 10, 8.5);
  // Three toes at x = -10, 0 and 10, the middle one 4 higher. They join the pad in the same path
  // and are filled together.
  for (int i = -1; i <= 1; ++i) EllipsePath(cr, i * 10, -8 - (i == 0 ? 4 : 0), 4.6, 5.4);
  SetColor(cr, pal::kGoldDark);
  cairo_fill(cr);
  EllipsePath(cr, -14, -18, 9, 5);
  SetColor(cr, pal::kWhite, 0.55);
  cairo_fill(cr);
}

void Heart(cairo_t* cr, Rgb c = Hex(0xf4607a)) {
  HeartPath(cr, 0, 2, 44);
  Gradient(cr, c, -40, 40, 0.3, 0.1);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  EllipsePath(cr, -18, -16, 9, 6);
  SetColor(cr, pal::kWhite, 0.55);
  cairo_fill(cr);
}

void Diamond(cairo_t* cr) {
  Rgb c = Hex(0x6fd3f5);
  cairo_move_to(cr, -40, -12);
  cairo_line_to(cr, -22, -34);
  cairo_line_to(cr, 22, -34);
  cairo_line_to(cr, 40, -12);
  cairo_line_to(cr, 0, 40);
  cairo_close_path(cr);
  Gradient(cr, c, -34, 40, 0.35, 0.1);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 4);
  // Round joins keep the outline from growing spikes at the sharp corners. The setting stays in
  // force for the facet lines below.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The facets are the girdle at y = -12 and one zigzag from the top corners through the girdle to
  // the bottom tip. They are stroked in one go so that the translucent lines do not darken where
  // they meet.
  cairo_move_to(cr, -40, -12);
  cairo_line_to(cr, 40, -12);
  cairo_move_to(cr, -22, -34);
  cairo_line_to(cr, -12, -12);
  cairo_line_to(cr, 0, 40);
  cairo_line_to(cr, 12, -12);
  cairo_line_to(cr, 22, -34);
  SetColor(cr, Shade(c, 0.3), 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // A pale triangle over the left facet suggests light from that side, like the shine on the other
  // symbols.
  cairo_move_to(cr, -12, -12);
  cairo_line_to(cr, 0, 40);
  cairo_line_to(cr, -40, -12);
  cairo_close_path(cr);
  SetColor(cr, pal::kWhite, 0.3);
  cairo_fill(cr);
}

// The item number chooses the drawing: 0 fish, 1 coin, 2 heart. Any other number gives the
// diamond, and AddUiJobs passes 3 for it.
void CurrencySymbol(cairo_t* cr, int item) {
  switch (item) {
    case 0: Fish(cr, Hex(0x7fb8f0)); break;
    case 1: Coin(cr); break;
    case 2: Heart(cr); break;
    default: Diamond(cr); break;
  }
}

// The lit and unlit stars share one outline, so they come out at the same size. The unlit one is
// grey and has no shine.
void Star(cairo_t* cr, bool on) {
  StarPath(cr, 0, 2, 44, 21, 5);
  Rgb c = on ? pal::kGold : Hex(0xc9c1c9);
  Gradient(cr, c, -44, 44, 0.35, 0.1);
  SetColor(cr, Ink(c));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  if (on) {
    EllipsePath(cr, -8, -12, 8, 5);
    SetColor(cr, pal::kWhite, 0.6);
    cairo_fill(cr);
  }
}

void Paw(cairo_t* cr, Rgb c) {
  EllipsePath(cr, 0, 12, 22, 18);
  // Four toes fan out around (0, 8) at a distance of 34, about 18 and 53 degrees to either side of
  // straight up. Pad and toes form one path and get one Fill.
  for (int i = 0; i < 4; ++i) {
    double a = -kPi / 2 + (i - 1.5) * 0.62;
    EllipsePath(cr, std::cos(a) * 34, 8 + std::sin(a) * 34, 9, 11);
  }
  Fill(cr, c, 3.5);
}

void CatHead(cairo_t* cr, Rgb c) {
  // The sign s mirrors each ear. Ears come before the head because their lower corners, such as
  // (8, -26) and (34, -6), lie inside the head's ellipse and are hidden by it.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 34, -6);
    cairo_line_to(cr, s * 30, -42);
    cairo_line_to(cr, s * 8, -26);
    cairo_close_path(cr);
    Fill(cr, c, 4);
  }
  EllipsePath(cr, 0, 4, 40, 32);
  Fill(cr, c, 4);
  for (int s = -1; s <= 1; s += 2) {
    EllipsePath(cr, s * 15, 0, 5, 6.5);
    SetColor(cr, pal::kInk);
    cairo_fill(cr);
    // The glint is shifted by -1.5 in both eyes instead of being mirrored, so the light seems to
    // come from one side: it sits at -16.5 and 13.5.
    EllipsePath(cr, s * 15 - 1.5, -2, 1.8, 1.8);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -4, 10);
  cairo_line_to(cr, 4, 10);
  cairo_line_to(cr, 0, 14);
  cairo_close_path(cr);
  SetColor(cr, pal::kPink);
  cairo_fill(cr);
}

// Painted from back to front. The roof's lower edge at y = -4 covers the top edge of the walls at
// -8, and the door goes over the walls last.
void House(cairo_t* cr) {
  cairo_rectangle(cr, -30, -8, 60, 44);
  Fill(cr, pal::kCream, 4);
  cairo_move_to(cr, -42, -4);
  cairo_line_to(cr, 0, -40);
  cairo_line_to(cr, 42, -4);
  cairo_close_path(cr);
  Fill(cr, pal::kRoofRed, 4);
  RoundRectPath(cr, -10, 10, 20, 26, 6);
  Fill(cr, pal::kWood, 3);
}

void Gear(cairo_t* cr, Rgb c) {
  GearPath(cr, 8, 40, 30, 0.16, 13);
  Fill(cr, c, 4);
}

void Check(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, -30, 2);
  cairo_line_to(cr, -8, 24);
  cairo_line_to(cr, 32, -22);
  InkedStroke(cr, c, 14, 3);
}

void Cross(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, -24, -24);
  cairo_line_to(cr, 24, 24);
  cairo_move_to(cr, 24, -24);
  cairo_line_to(cr, -24, 24);
  InkedStroke(cr, c, 14, 3);
}

// The same speaker body is followed either by two sound waves or by a red cross to its right.
void Speaker(cairo_t* cr, bool on) {
  cairo_move_to(cr, -34, -12);
  cairo_line_to(cr, -18, -12);
  cairo_line_to(cr, 2, -30);
  cairo_line_to(cr, 2, 30);
  cairo_line_to(cr, -18, 12);
  cairo_line_to(cr, -34, 12);
  cairo_close_path(cr);
  Fill(cr, pal::kWhite, 4);
  if (on) {
    for (int i = 0; i < 2; ++i) {
      cairo_arc(cr, 4, 0, 16 + i * 14, -0.8, 0.8);
      cairo_new_sub_path(cr);
    }
    cairo_new_path(cr);
    // Each arc needs its own sub-path, since cairo_arc otherwise draws a line from the current
    // point to the arc's start. The waves have radii 16 and 30 and open 0.8 radians to either side
    // of the x axis.
    for (int i = 0; i < 2; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 4, 0, 16 + i * 14, -0.8, 0.8);
    }
    InkedStroke(cr, pal::kWhite, 6, 2.5);
  } else {
    cairo_move_to(cr, 14, -14);
    cairo_line_to(cr, 38, 14);
    cairo_move_to(cr, 38, -14);
    cairo_line_to(cr, 14, 14);
    InkedStroke(cr, pal::kUiRed, 7, 2.5);
  }
}

// One entry of the icon list: the name becomes the file name below Sprites/UI, and draw paints the
// symbol around the origin.
struct IconSpec {
  const char* name;
  std::function<void(cairo_t*)> draw;
};

// Builds the list that the button job writes out as 128 pixel pictures. Studio::Icon fits each
// drawing to its own ink, so a symbol's overall size here does not matter, only its proportions
// and the line widths relative to it. NewDot, with radius 26, fills its picture as much as a
// symbol of radius 40.
std::vector<IconSpec> Icons() {
  return {
      {"IconCat", [](cairo_t* cr) { CatHead(cr, pal::kOrange); }},
      {"IconBuilding", House},
      {"IconObject",
       [](cairo_t* cr) {
         cairo_move_to(cr, -24, 6);
         cairo_line_to(cr, 24, 6);
         cairo_line_to(cr, 16, 40);
         cairo_line_to(cr, -16, 40);
         cairo_close_path(cr);
         Fill(cr, Hex(0xe08a5a), 4);
         // Each leaf is turned about (0, 4), by -0.6, 0 and 0.6 radians, so the three fan out from
         // a point near the pot's rim. Save and restore keep the turns from adding up.
         for (int i = -1; i <= 1; ++i) {
           cairo_save(cr);
           cairo_translate(cr, 0, 4);
           cairo_rotate(cr, i * 0.6);
           EllipsePath(cr, 0, -24, 10, 22);
           Fill(cr, pal::kLeaf, 3.5);
           cairo_restore(cr);
         }
         // The blossom is painted after the leaves and covers the middle one: five overlapping
         // petals in one fill, then the yellow centre.
         for (int k = 0; k < 5; ++k) {
           double a = k * 2 * kPi / 5;
           EllipsePath(cr, std::cos(a) * 9, -30 + std::sin(a) * 9, 8, 8);
         }
         Fill(cr, pal::kPink, 3);
         EllipsePath(cr, 0, -30, 6, 6);
         Fill(cr, pal::kYellow, 2.5);
       }},
      {"IconFishing",
       [](cairo_t* cr) {
         cairo_move_to(cr, -36, 40);
         cairo_curve_to(cr, -20, 0, 0, -30, 34, -40);
         InkedStroke(cr, pal::kWood, 7, 3);
         cairo_move_to(cr, 34, -40);
         cairo_line_to(cr, 30, 14);
         SetColor(cr, pal::kInk);
         cairo_set_line_width(cr, 2);
         cairo_stroke(cr);
         EllipsePath(cr, 30, 22, 9, 9);
         Fill(cr, pal::kRed, 3);
         cairo_rectangle(cr, 21, 22, 18, 9);
         SetColor(cr, pal::kWhite);
         cairo_fill(cr);
       }},
      {"IconPages",
       [](cairo_t* cr) {
         RoundRectPath(cr, -34, -36, 68, 76, 8);
         Fill(cr, pal::kRoofBlue, 4);
         RoundRectPath(cr, -24, -36, 58, 68, 6);
         Fill(cr, pal::kWhite, 3);
         for (int i = 0; i < 3; ++i) {
           cairo_move_to(cr, -14, -20 + i * 14);
           cairo_line_to(cr, 24, -20 + i * 14);
         }
         SetColor(cr, pal::kStoneDark);
         cairo_set_line_width(cr, 4);
         cairo_stroke(cr);
         // The paw comes last, so it lies over the lines of the page.
         Paw(cr, pal::kPink);
       }},
      {"IconShop",
       [](cairo_t* cr) {
         RoundRectPath(cr, -34, -16, 68, 56, 10);
         Fill(cr, pal::kPink, 4);
         // With y pointing down, cairo's angles grow clockwise, so pi to 2 pi is the upper half of
         // the circle: the bag's handle.
         cairo_arc(cr, 0, -16, 18, kPi, 2 * kPi);
         InkedStroke(cr, pal::kPink, 6, 3);
         HeartPath(cr, 0, 12, 14);
         Fill(cr, pal::kWhite, 2.5);
       }},
      {"IconQuest",
       [](cairo_t* cr) {
         RoundRectPath(cr, -30, -40, 60, 80, 8);
         Fill(cr, pal::kCream, 4);
         // Three rows, 20 apart. Each row strokes its green tick before starting the grey line,
         // because the two differ in colour and width.
         for (int i = 0; i < 3; ++i) {
           cairo_move_to(cr, -18, -20 + i * 20);
           cairo_line_to(cr, -10, -12 + i * 20);
           cairo_line_to(cr, 2, -28 + i * 20);
           InkedStroke(cr, pal::kUiGreen, 4, 1.5);
           cairo_move_to(cr, 8, -18 + i * 20);
           cairo_line_to(cr, 22, -18 + i * 20);
           SetColor(cr, pal::kStoneDark);
           cairo_set_line_width(cr, 4);
           cairo_stroke(cr);
         }
       }},
      {"IconSettings", [](cairo_t* cr) { Gear(cr, pal::kStone); }},
      {"IconEdit",
       [](cairo_t* cr) {
         cairo_move_to(cr, -30, 34);
         cairo_line_to(cr, 16, -12);
         InkedStroke(cr, pal::kWood, 10, 3);
         cairo_save(cr);
         cairo_translate(cr, 20, -18);
         cairo_rotate(cr, -kPi / 4);
         RoundRectPath(cr, -26, -12, 52, 24, 5);
         Fill(cr, pal::kStone, 4);
         cairo_restore(cr);
       }},
      {"IconInfo",
       [](cairo_t* cr) {
         EllipsePath(cr, 0, 0, 40, 40);
         Fill(cr, pal::kUiBlue, 4);
         // The stem and the dot of the letter are separate shapes in one path, filled together in
         // white.
         RoundRectPath(cr, -6, -6, 12, 32, 5);
         EllipsePath(cr, 0, -20, 7, 7);
         SetColor(cr, pal::kWhite);
         cairo_fill(cr);
       }},
      {"IconRotate",
       [](cairo_t* cr) {
         // Sweeps 225 degrees clockwise, from -162 to 63 degrees, and leaves the gap at the lower
         // left. The triangle below adds the arrow head near the arc's end.
         cairo_arc(cr, 0, 0, 28, -kPi * 0.9, kPi * 0.35);
         InkedStroke(cr, pal::kUiBlue, 9, 3);
         cairo_move_to(cr, 34, 22);
         cairo_line_to(cr, 12, 30);
         cairo_line_to(cr, 26, 6);
         cairo_close_path(cr);
         Fill(cr, pal::kUiBlue, 3);
       }},
      {"IconStore",
       [](cairo_t* cr) {
         // An open box with an arrow going into it: put it away for later.
         cairo_move_to(cr, -34, -6);
         cairo_line_to(cr, -44, -22);
         cairo_line_to(cr, -12, -22);
         cairo_line_to(cr, -4, -6);
         cairo_close_path(cr);
         // The second flap mirrors the first and joins the same path, so one Fill paints both. The
         // box front is drawn after them and covers the outline along their lower edges at y = -6.
         cairo_move_to(cr, 34, -6);
         cairo_line_to(cr, 44, -22);
         cairo_line_to(cr, 12, -22);
         cairo_line_to(cr, 4, -6);
         cairo_close_path(cr);
         Fill(cr, pal::kWoodDark, 3);
         RoundRectPath(cr, -34, -6, 68, 46, 5);
         Fill(cr, pal::kWood, 4);
         cairo_move_to(cr, -20, 8);
         cairo_line_to(cr, 20, 8);
         SetColor(cr, pal::kWoodDark);
         cairo_set_line_width(cr, 4);
         cairo_stroke(cr);
         cairo_move_to(cr, 0, -44);
         cairo_line_to(cr, 0, -12);
         InkedStroke(cr, pal::kWhite, 10, 3);
         // The arrow's tip at y = 4 reaches below the box's upper edge at -6. It is drawn after
         // the box so that it stays in view.
         cairo_move_to(cr, 0, 4);
         cairo_line_to(cr, -16, -16);
         cairo_line_to(cr, 16, -16);
         cairo_close_path(cr);
         Fill(cr, pal::kWhite, 3);
       }},
      {"IconConfirm", [](cairo_t* cr) { Check(cr, pal::kUiGreen); }},
      {"IconCancel", [](cairo_t* cr) { Cross(cr, pal::kUiRed); }},
      {"IconLanguage",
       [](cairo_t* cr) {
         EllipsePath(cr, 0, 0, 38, 38);
         Fill(cr, pal::kUiBlue, 4);
         // The narrow ellipse and three level lines form the globe's grid. At y = 18 the disc of
         // radius 38 is about 33.5 wide on each side, so lines ending at 32 stay inside the rim.
         EllipsePath(cr, 0, 0, 16, 38);
         cairo_move_to(cr, -38, 0);
         cairo_line_to(cr, 38, 0);
         cairo_move_to(cr, -32, -18);
         cairo_line_to(cr, 32, -18);
         cairo_move_to(cr, -32, 18);
         cairo_line_to(cr, 32, 18);
         SetColor(cr, pal::kWhite, 0.85);
         cairo_set_line_width(cr, 3);
         cairo_stroke(cr);
       }},
      {"IconReview", [](cairo_t* cr) { Star(cr, true); }},
      {"IconBack",
       [](cairo_t* cr) {
         // The shaft ends at x = -20, well inside the head that spans -36 to -8, so no gap shows
         // between them.
         cairo_move_to(cr, 30, 0);
         cairo_line_to(cr, -20, 0);
         InkedStroke(cr, pal::kWhite, 12, 3);
         cairo_move_to(cr, -36, 0);
         cairo_line_to(cr, -8, -26);
         cairo_line_to(cr, -8, 26);
         cairo_close_path(cr);
         Fill(cr, pal::kWhite, 3);
       }},
      {"IconPlus",
       [](cairo_t* cr) {
         cairo_move_to(cr, 0, -28);
         cairo_line_to(cr, 0, 28);
         cairo_move_to(cr, -28, 0);
         cairo_line_to(cr, 28, 0);
         InkedStroke(cr, pal::kUiGreen, 14, 3);
       }},
      {"IconMove",
       [](cairo_t* cr) {
         // A cross of four arrows around a paw: carry the piece anywhere.
         cairo_move_to(cr, 0, -26);
         cairo_line_to(cr, 0, 26);
         cairo_move_to(cr, -26, 0);
         cairo_line_to(cr, 26, 0);
         InkedStroke(cr, pal::kWhite, 9, 3);
         // One arrow head, drawn pointing up, is repeated in quarter turns. The restore undoes
         // each turn, so k * pi / 2 is measured from upright every time.
         for (int k = 0; k < 4; ++k) {
           cairo_save(cr);
           cairo_rotate(cr, k * kPi / 2);
           cairo_move_to(cr, 0, -44);
           cairo_line_to(cr, 14, -26);
           cairo_line_to(cr, -14, -26);
           cairo_close_path(cr);
           Fill(cr, pal::kWhite, 3);
           cairo_restore(cr);
         }
         // The pink disc is painted last and hides the crossing of the two shafts.
         EllipsePath(cr, 0, 0, 11, 11);
         Fill(cr, pal::kPink, 3);
       }},
      {"IconVideo",
       [](cairo_t* cr) {
         // A little screen with a play mark: a reward request.
         RoundRectPath(cr, -36, -28, 72, 56, 12);
         Fill(cr, pal::kWhite, 4);
         cairo_move_to(cr, -10, -16);
         cairo_line_to(cr, 16, 0);
         cairo_line_to(cr, -10, 16);
         cairo_close_path(cr);
         Fill(cr, pal::kPink, 3);
       }},
      {"IconCloud",
       [](cairo_t* cr) {
         // Puffs drawn as one shape: the outline first, then the fill over
         // the inner edges.
         auto puffs = [cr] {
           // Starts from an empty path, then opens a sub-path for each puff so that no lines
           // connect the circles.
           cairo_new_path(cr);
           cairo_arc(cr, -16, 6, 18, 0, 2 * kPi);
           cairo_new_sub_path(cr);
           cairo_arc(cr, 6, -6, 22, 0, 2 * kPi);
           cairo_new_sub_path(cr);
           cairo_arc(cr, 24, 8, 15, 0, 2 * kPi);
           cairo_new_sub_path(cr);
           RoundRectPath(cr, -32, 4, 70, 20, 10);
         };
         // The shape is built twice because cairo_stroke consumes the path. The stroke is 8 wide
         // and half of it falls inside; the white fill hides that half together with the edges
         // where puffs overlap, which leaves an even rim of 4.
         puffs();
         SetColor(cr, Ink(pal::kWhite));
         cairo_set_line_width(cr, 8);
         cairo_stroke(cr);
         puffs();
         SetColor(cr, pal::kWhite);
         cairo_fill(cr);
       }},
      {"IconUpload",
       [](cairo_t* cr) {
         // The shaft runs 6 units past the base of the head, from 30 up to -14 with the base at
         // -8, so the later head covers its end. IconDownload is the same drawing turned upside
         // down.
         cairo_move_to(cr, 0, 30);
         cairo_line_to(cr, 0, -14);
         InkedStroke(cr, pal::kWhite, 12, 3);
         cairo_move_to(cr, 0, -36);
         cairo_line_to(cr, 24, -8);
         cairo_line_to(cr, -24, -8);
         cairo_close_path(cr);
         Fill(cr, pal::kWhite, 3);
       }},
      {"IconDownload",
       [](cairo_t* cr) {
         cairo_move_to(cr, 0, -30);
         cairo_line_to(cr, 0, 14);
         InkedStroke(cr, pal::kWhite, 12, 3);
         cairo_move_to(cr, 0, 36);
         cairo_line_to(cr, 24, 8);
         cairo_line_to(cr, -24, 8);
         cairo_close_path(cr);
         Fill(cr, pal::kWhite, 3);
       }},
      {"IconLock",
       [](cairo_t* cr) {
         // The shackle is the upper half of a circle around (0, -8). The body starts at y = -10
         // and is painted later, so it covers both ends.
         cairo_arc(cr, 0, -8, 18, kPi, 2 * kPi);
         InkedStroke(cr, pal::kStone, 8, 3);
         RoundRectPath(cr, -28, -10, 56, 46, 8);
         Fill(cr, pal::kGold, 4);
         EllipsePath(cr, 0, 8, 6, 6);
         SetColor(cr, Ink(pal::kGold));
         cairo_fill(cr);
       }},
      {"IconGift",
       [](cairo_t* cr) {
         RoundRectPath(cr, -32, -8, 64, 46, 6);
         Fill(cr, pal::kPink, 4);
         RoundRectPath(cr, -38, -22, 76, 18, 6);
         Fill(cr, Light(pal::kPink, 0.2), 4);
         // The ribbon runs from the lid's top at -22 to the box's bottom at 38 and is painted over
         // both. The bow's two loops follow on top.
         cairo_rectangle(cr, -7, -22, 14, 60);
         Fill(cr, pal::kGold, 3);
         for (int s = -1; s <= 1; s += 2) {
           EllipsePath(cr, s * 14, -30, 14, 9);
           Fill(cr, pal::kGold, 3);
         }
       }},
      {"IconAuto",
       [](cairo_t* cr) {
         cairo_move_to(cr, 8, -42);
         cairo_line_to(cr, -24, 6);
         cairo_line_to(cr, -2, 6);
         cairo_line_to(cr, -10, 42);
         cairo_line_to(cr, 24, -8);
         cairo_line_to(cr, 2, -8);
         cairo_close_path(cr);
         Fill(cr, pal::kYellow, 4);
       }},
      {"IconDouble",
       [](cairo_t* cr) {
         Coin(cr);
         // A second coin, at 60 % size, overlaps the first at the lower right. The changed
         // transform needs no restore, because Studio records each drawing on a context of its
         // own.
         cairo_translate(cr, 16, 16);
         cairo_scale(cr, 0.6, 0.6);
         Coin(cr);
       }},
      {"IconDraw",
       [](cairo_t* cr) {
         // A draw capsule: a tall pill, pink cap over a clear base with a star.
         RoundRectPath(cr, -26, -40, 52, 80, 26);
         Fill(cr, pal::kWhite, 4);
         cairo_save(cr);
         // The pill serves as a clip, so the plain rectangle below becomes a cap with round
         // shoulders. The rectangle ends at y = -44 + 42 = -2, where the seam is drawn later. The
         // restore lifts the clip before the outline is stroked.
         RoundRectPath(cr, -26, -40, 52, 80, 26);
         cairo_clip(cr);
         cairo_rectangle(cr, -30, -44, 60, 42);
         SetColor(cr, pal::kPink);
         cairo_fill(cr);
         cairo_restore(cr);
         // The outline is drawn again because the pink cap has covered the inner half of the first
         // one.
         RoundRectPath(cr, -26, -40, 52, 80, 26);
         SetColor(cr, Ink(pal::kPink));
         cairo_set_line_width(cr, 4);
         cairo_stroke(cr);
         cairo_move_to(cr, -26, -2);
         cairo_line_to(cr, 26, -2);
         // The seam uses the colour and width left over from the outline.
         cairo_stroke(cr);
         StarPath(cr, 0, 18, 12, 5.5, 5);
         Fill(cr, pal::kYellow, 2.5);
         EllipsePath(cr, -10, -26, 6, 4);
         SetColor(cr, pal::kWhite, 0.6);
         cairo_fill(cr);
       }},
      {"IconClock",
       [](cairo_t* cr) {
         EllipsePath(cr, 0, 0, 38, 38);
         Fill(cr, pal::kWhite, 4);
         // Both hands start at the centre and share one stroke. Round caps soften their outer
         // ends.
         cairo_move_to(cr, 0, 0);
         cairo_line_to(cr, 0, -26);
         cairo_move_to(cr, 0, 0);
         cairo_line_to(cr, 18, 8);
         SetColor(cr, pal::kInk);
         cairo_set_line_width(cr, 5);
         cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
         cairo_stroke(cr);
       }},
      {"UpgradeArrow",
       [](cairo_t* cr) {
         cairo_move_to(cr, 0, -40);
         cairo_line_to(cr, 32, -4);
         cairo_line_to(cr, 12, -4);
         cairo_line_to(cr, 12, 36);
         cairo_line_to(cr, -12, 36);
         cairo_line_to(cr, -12, -4);
         cairo_line_to(cr, -32, -4);
         cairo_close_path(cr);
         Fill(cr, pal::kUiGreen, 4);
       }},
      {"InstallMark",
       [](cairo_t* cr) {
         EllipsePath(cr, 0, 0, 38, 38);
         Fill(cr, pal::kUiGreen, 4);
         // The check is made for a box of its own, so it is scaled to fit the disc: its right end
         // at 32 lands at 22.4, inside the radius of 38.
         cairo_scale(cr, 0.7, 0.7);
         Check(cr, pal::kWhite);
       }},
      {"NewDot",
       [](cairo_t* cr) {
         EllipsePath(cr, 0, 0, 26, 26);
         Fill(cr, pal::kUiRed, 4);
       }},
      // A white disc to tint, with an outlined check: a quest row's state.
      {"CheckCircle",
       [](cairo_t* cr) {
         EllipsePath(cr, 0, 0, 38, 38);
         Fill(cr, pal::kWhite, 4);
         cairo_scale(cr, 0.66, 0.66);
         Check(cr, pal::kWhite);
       }},
      // The "done" stamp over a claimed quest: a paw in a double ring.
      {"Stamp",
       [](cairo_t* cr) {
         Rgb c = pal::kUiRed;
         // Tilts everything that follows, rings and paw alike, by about 17 degrees anticlockwise.
         cairo_rotate(cr, -0.3);
         EllipsePath(cr, 0, 0, 44, 44);
         SetColor(cr, c, 0.12);
         // The faint fill keeps the path so the same circle can be stroked as the outer ring. The
         // inner ring then reuses the colour and opacity set for the outer one, with a thinner
         // line.
         cairo_fill_preserve(cr);
         SetColor(cr, c, 0.9);
         cairo_set_line_width(cr, 6);
         cairo_stroke(cr);
         EllipsePath(cr, 0, 0, 35, 35);
         cairo_set_line_width(cr, 2.5);
         cairo_stroke(cr);
         cairo_scale(cr, 0.55, 0.55);
         // This shift follows the scale, so 6 units move the paw by just 3.3 in the stamp's own
         // measure.
         cairo_translate(cr, 0, -6);
         Paw(cr, c);
       }},
      {"Paw", [](cairo_t* cr) { Paw(cr, pal::kPink); }},
      {"Sparkle",
       [](cairo_t* cr) {
         SparklePath(cr, 0, 0, 44);
         Fill(cr, pal::kYellow, 3);
       }},
  };
}

// A round white speech bubble with its tail at the bottom centre, pivot at the tail.
void Bubble(cairo_t* cr, double r) {
  cairo_new_path(cr);
  // The circle's centre is at -r - 16, so its lowest point would be 16 above the origin. The arc
  // leaves out about 43 degrees at the bottom, and the lines to and from (0, 0) close that gap as
  // the tail. Callers centre their symbol at the same height, for example at -60 for r = 44.
  cairo_arc(cr, 0, -r - 16, r, kPi * 0.62, kPi * 2.38);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  SetColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(pal::kCream));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The shine and its distance from the edge follow r, so bubbles of different sizes look alike.
  EllipsePath(cr, -r * 0.4, -r * 1.6 - 16, r * 0.25, r * 0.14);
  SetColor(cr, pal::kSky, 0.6);
  cairo_fill(cr);
}

}  // namespace

// Paints within a square of about 120 units around the origin, so callers can scale it freely. The
// cat and the heart each work inside save and restore, which gives the caller its transform back
// and keeps the cat's placing from affecting the heart's.
void GameIcon(cairo_t* cr) {
  // A ginger cat on a rounded patch of lawn, with a heart.
  RoundRectPath(cr, -60, -60, 120, 120, 26);
  Gradient(cr, pal::kGrass, -60, 60);
  SetColor(cr, pal::kLeafDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_save(cr);
  // Scaled by 1.1 and moved down by 8, the head reaches from about -38 at the ear tips to 48 at
  // the chin, which keeps it on the lawn.
  cairo_translate(cr, -2, 8);
  cairo_scale(cr, 1.1, 1.1);
  CatHead(cr, pal::kOrange);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 42, 40);
  cairo_scale(cr, 0.42, 0.42);
  Heart(cr);
  cairo_restore(cr);
}

// Writes the browser icons straight into folder through a Studio of its own that keeps no thumbs.
// The manifest lines it gathers are dropped when it goes out of scope, so these pictures do not
// appear in the game's manifest.
void WriteWebIcons(const std::filesystem::path& folder) {
  Studio st(folder, false, 84);
  st.Icon("favicon-32", 32, GameIcon);
  for (int size : {180, 192, 512}) st.Icon("icon-" + std::to_string(size), size, GameIcon);
  // Maskable: the launcher cuts it to its own shape, keeping the middle
  // 80 %, so the lawn fills the square and the icon sits well inside.
  st.Icon(
      "maskable-512", 512,
      [](cairo_t* cr) {
        cairo_rectangle(cr, -100, -100, 200, 200);
        Gradient(cr, pal::kGrass, -100, 100);
        cairo_save(cr);
        // The rounded patch of 120 units grows to 150 on a lawn 200 wide, so it takes up 75 % of
        // the width and stays within the middle 80 %.
        cairo_scale(cr, 1.25, 1.25);
        GameIcon(cr);
        cairo_restore(cr);
      },
      0.0);
}

// Appends four jobs: the icon, the currencies with their bubbles, the stretchable panels, and the
// buttons with the symbol list. Nothing is drawn here; each job draws when it is run with a
// Studio. The callbacks share no state, so the jobs do not depend on each other's order.
void AddUiJobs(const Tables&, std::vector<Job>& jobs) {
  // The game's icon (the desktop's and the window's).
  jobs.push_back({"ui/icon", [](Studio& st) { st.Icon("Icon/purrvale", 256, GameIcon); }});
  jobs.push_back({"ui/items", [](Studio& st) {
                    // The four item numbers match the cases of CurrencySymbol, and each number is
                    // also the file name of both its pictures.
                    for (int i = 0; i < 4; ++i) {
                      st.Icon("Sprites/Items/" + std::to_string(i), 128, [i](cairo_t* cr) { CurrencySymbol(cr, i); });
                      // The ready bubble over a building: the currency inside a bubble.
                      st.Sprite("Sprites/BubbleItems/" + std::to_string(i), [i](cairo_t* cr) {
                        Bubble(cr, 44);
                        cairo_save(cr);
                        // Moves the symbol to the centre of the bubble's circle, which for r = 44
                        // lies at -44 - 16 = -60. A change of the radius needs a change here too.
                        cairo_translate(cr, 0, -60);
                        cairo_scale(cr, 0.62, 0.62);
                        CurrencySymbol(cr, i);
                        cairo_restore(cr);
                      });
                    }
                    st.Sprite("Sprites/UI/ReadyBubble", [](cairo_t* cr) { Bubble(cr, 44); });
                    st.Sprite("Sprites/UI/RequestBubble", [](cairo_t* cr) {
                      Bubble(cr, 36);
                      cairo_save(cr);
                      // The circle of radius 36 has its centre at -36 - 16 = -52.
                      cairo_translate(cr, 0, -52);
                      cairo_scale(cr, 0.5, 0.5);
                      Heart(cr);
                      cairo_restore(cr);
                      // A red badge with an exclamation mark. Its centre is about 38 from the
                      // bubble's centre at (0, -52), close to the radius of 36, so it straddles
                      // the rim at the upper right.
                      EllipsePath(cr, 26, -80, 11, 11);
                      Fill(cr, pal::kUiRed, 2.4);
                      cairo_move_to(cr, 26, -86);
                      cairo_line_to(cr, 26, -79);
                      SetColor(cr, pal::kWhite);
                      cairo_set_line_width(cr, 3);
                      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                      cairo_stroke(cr);
                      // The dot below the stroke is filled with the white that was set for the
                      // stroke.
                      EllipsePath(cr, 26, -74.5, 1.8, 1.8);
                      cairo_fill(cr);
                    });
                    st.Sprite("Sprites/UI/FishBubble", [](cairo_t* cr) {
                      Bubble(cr, 40);
                      cairo_save(cr);
                      // For r = 40 the circle's centre lies at -56, which is where the fish goes.
                      cairo_translate(cr, 0, -56);
                      cairo_scale(cr, 0.55, 0.55);
                      Fish(cr, Hex(0x7fb8f0));
                      cairo_restore(cr);
                    });
                    // A bite on the fishing screen: a bubble with a fish and a mark, drawn
                    // twice as large on the water (48 pixels a unit).
                    st.Sprite(
                        "Sprites/Fishing/BiteBubble",
                        [](cairo_t* cr) {
                          Bubble(cr, 44);
                          cairo_save(cr);
                          // The fish sits 6 to the left of and 2 below the circle's centre at (0,
                          // -60), away from the red mark at the upper right.
                          cairo_translate(cr, -6, -58);
                          cairo_scale(cr, 0.6, 0.6);
                          Fish(cr, Hex(0x7fb8f0));
                          cairo_restore(cr);
                          EllipsePath(cr, 30, -92, 14, 14);
                          Fill(cr, pal::kUiRed, 2.4);
                          cairo_move_to(cr, 30, -100);
                          cairo_line_to(cr, 30, -91);
                          SetColor(cr, pal::kWhite);
                          cairo_set_line_width(cr, 3.6);
                          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                          cairo_stroke(cr);
                          EllipsePath(cr, 30, -84.5, 2.2, 2.2);
                          cairo_fill(cr);
                        },
                        48);
                    st.Sprite("Sprites/UI/Bobber", [](cairo_t* cr) {
                      EllipsePath(cr, 0, 0, 16, 16);
                      Fill(cr, pal::kWhite, 2.4);
                      cairo_new_path(cr);
                      // The arc from pi to 2 pi is the upper half of the ball, and closing it
                      // draws the straight line across the middle. Painted over the white ball, it
                      // leaves the lower half white. The pivot is the ball's centre.
                      cairo_arc(cr, 0, 0, 16, kPi, 2 * kPi);
                      cairo_close_path(cr);
                      Fill(cr, pal::kRed, 2.4);
                      cairo_move_to(cr, 0, -16);
                      cairo_line_to(cr, 0, -30);
                      InkedStroke(cr, pal::kRed, 3, 1.2);
                    });
                  }});
  // These pictures are drawn in pixels from the top-left corner of a fixed canvas. The four
  // numbers after a drawing are its nine-slice borders, left, bottom, right and top, and they have
  // to enclose the rounded corners, which would otherwise be stretched out of shape.
  jobs.push_back({"ui/panels", [](Studio& st) {
                    st.Canvas("Sprites/UI/Panel", 240, 240,
                              [](cairo_t* cr) {
                                // The shadow lies lower than the panel, ending at 234 against 228,
                                // so it shows as a soft edge below. The border of 64 covers both
                                // the outer corner (6 + 44 = 50) and the inner one (20 + 32 = 52).
                                RoundRectPath(cr, 8, 14, 224, 220, 44);
                                SetColor(cr, pal::kShadow, 0.25);
                                cairo_fill(cr);
                                RoundRectPath(cr, 6, 6, 228, 222, 44);
                                SetColor(cr, pal::kUiPanel);
                                cairo_fill_preserve(cr);
                                SetColor(cr, pal::kUiBrown);
                                cairo_set_line_width(cr, 6);
                                cairo_stroke(cr);
                                RoundRectPath(cr, 20, 20, 200, 194, 32);
                                SetColor(cr, Light(pal::kUiPanel, 0.5));
                                cairo_fill(cr);
                              },
                              {64, 64, 64, 64});
                    st.Canvas("Sprites/UI/PopupBg", 300, 300,
                              [](cairo_t* cr) {
                                // Built like Panel, with a wider frame. The border of 80 has to
                                // hold the inner corner, 26 + 40 = 66, and also the paws in the
                                // corners.
                                RoundRectPath(cr, 10, 18, 280, 276, 56);
                                SetColor(cr, pal::kShadow, 0.25);
                                cairo_fill(cr);
                                RoundRectPath(cr, 8, 8, 284, 278, 56);
                                SetColor(cr, Hex(0xffc9d6));
                                cairo_fill_preserve(cr);
                                SetColor(cr, Ink(pal::kPink));
                                cairo_set_line_width(cr, 6);
                                cairo_stroke(cr);
                                RoundRectPath(cr, 26, 26, 248, 242, 40);
                                SetColor(cr, pal::kUiPanel);
                                cairo_fill(cr);
                                for (int i = 0; i < 4; ++i) {
                                  // The low bit of i picks the column and i / 2 the row: 0 is top
                                  // left, 1 top right, 2 bottom left, 3 bottom right. Each paw's
                                  // origin lies 30 pixels in from the frame's edges, which run
                                  // from 8 to 292 across and 8 to 286 down.
                                  double x = i % 2 ? 262 : 38, y = i / 2 ? 256 : 38;
                                  cairo_save(cr);
                                  cairo_translate(cr, x, y);
                                  cairo_scale(cr, 0.16, 0.16);
                                  Paw(cr, pal::kPink);
                                  cairo_restore(cr);
                                }
                              },
                              {80, 80, 80, 80});
                    st.Canvas("Sprites/UI/PanelHeader", 420, 120,
                              [](cairo_t* cr) {
                                // The two ribbon ends are drawn first, at x = 6 and 360, so that
                                // the banner from 40 to 380 covers their inner parts.
                                for (int s = 0; s < 2; ++s) {
                                  double x = s ? 360 : 6;
                                  cairo_move_to(cr, x, 30);
                                  cairo_line_to(cr, x + 54, 30);
                                  cairo_line_to(cr, x + 54, 100);
                                  cairo_line_to(cr, x, 100);
                                  // The notch is cut into the outer edge: it lies at x = 16 on the
                                  // left and 404 on the right, 10 pixels in from the edges at 6
                                  // and 414.
                                  cairo_line_to(cr, x + (s ? 44 : 10) - (s ? 0 : 0), 65);
                                  cairo_close_path(cr);
                                  Fill(cr, Shade(pal::kUiRed, 0.2), 4);
                                }
                                // The side borders of 110 take in the ribbon ends and the banner's
                                // round corners, so a longer title stretches just the plain middle
                                // of the banner.
                                RoundRectPath(cr, 40, 10, 340, 84, 20);
                                Gradient(cr, pal::kUiRed, 10, 94);
                                SetColor(cr, Ink(pal::kUiRed));
                                cairo_set_line_width(cr, 4);
                                cairo_stroke(cr);
                              },
                              {110, 40, 110, 40});
                    st.Canvas("Sprites/UI/ListRow", 300, 160,
                              [](cairo_t* cr) {
                                RoundRectPath(cr, 6, 10, 288, 146, 30);
                                SetColor(cr, pal::kShadow, 0.18);
                                cairo_fill(cr);
                                RoundRectPath(cr, 4, 4, 292, 146, 30);
                                SetColor(cr, pal::kWhite);
                                cairo_fill_preserve(cr);
                                SetColor(cr, Hex(0xe8d2b8));
                                cairo_set_line_width(cr, 4);
                                cairo_stroke(cr);
                              },
                              {48, 48, 48, 48});
                    st.Canvas("Sprites/UI/CounterBg", 300, 84,
                              [](cairo_t* cr) {
                                // The radius is half the height of 72, which makes a pill. The
                                // upper and lower borders of 42 use up the whole height of 84, so
                                // just the width has a middle part to stretch.
                                RoundRectPath(cr, 4, 6, 292, 72, 36);
                                SetColor(cr, Hex(0x5a4050), 0.55);
                                cairo_fill_preserve(cr);
                                SetColor(cr, pal::kWhite, 0.6);
                                cairo_set_line_width(cr, 3);
                                cairo_stroke(cr);
                              },
                              {42, 42, 42, 42});
                    st.Canvas("Sprites/UI/Tab", 220, 112,
                              [](cairo_t* cr) {
                                // The shape runs down to y = 128 on a canvas 112 high, so its
                                // bottom edge is cut off and the tab stays open below.
                                RoundRectPath(cr, 4, 8, 212, 120, 30);
                                SetColor(cr, Hex(0xe9d8c4));
                                cairo_fill_preserve(cr);
                                SetColor(cr, pal::kUiBrown);
                                cairo_set_line_width(cr, 5);
                                cairo_stroke(cr);
                              },
                              {40, 20, 40, 40});
                    st.Canvas("Sprites/UI/TabActive", 220, 112,
                              [](cairo_t* cr) {
                                // Starts at y = 2 instead of 8, so the chosen tab stands 6 pixels
                                // taller than the others. It too runs past the canvas at the
                                // bottom.
                                RoundRectPath(cr, 4, 2, 212, 126, 30);
                                SetColor(cr, pal::kUiPanel);
                                cairo_fill_preserve(cr);
                                SetColor(cr, pal::kUiBrown);
                                cairo_set_line_width(cr, 5);
                                cairo_stroke(cr);
                                RoundRectPath(cr, 40, 12, 140, 14, 7);
                                SetColor(cr, pal::kUiYellow);
                                cairo_fill(cr);
                              },
                              {40, 20, 40, 40});
                    st.Canvas("Sprites/UI/GaugeBg", 300, 48,
                              [](cairo_t* cr) {
                                // A pill that fills the canvas apart from a margin of 3. GaugeFill
                                // has the same canvas and borders but a margin of 6, so laid over
                                // this picture at the same size it stays within the track.
                                RoundRectPath(cr, 3, 3, 294, 42, 21);
                                SetColor(cr, Hex(0x5a4050), 0.5);
                                cairo_fill_preserve(cr);
                                SetColor(cr, pal::kUiBrown);
                                cairo_set_line_width(cr, 3);
                                cairo_stroke(cr);
                              },
                              {24, 24, 24, 24});
                    st.Canvas("Sprites/UI/GaugeFill", 300, 48,
                              [](cairo_t* cr) {
                                RoundRectPath(cr, 6, 6, 288, 36, 18);
                                Gradient(cr, pal::kUiGreen, 6, 42);
                                // Gradient keeps its path. Without this line the translucent white
                                // below would cover the whole pill and not just the strip of
                                // shine.
                                cairo_new_path(cr);
                                RoundRectPath(cr, 18, 10, 264, 10, 5);
                                SetColor(cr, pal::kWhite, 0.4);
                                cairo_fill(cr);
                              },
                              {24, 24, 24, 24});
                    st.Canvas("Sprites/UI/GaugeCircle", 160, 160, [](cairo_t* cr) {
                      // The ring covers radii 58 to 74. The one in GaugeCircleBg covers 55 to 77,
                      // so with both centred on each other 3 pixels of the darker ring show on
                      // either side.
                      cairo_arc(cr, 80, 80, 66, 0, 2 * kPi);
                      SetColor(cr, pal::kUiYellow);
                      cairo_set_line_width(cr, 16);
                      cairo_stroke(cr);
                    });
                    st.Canvas("Sprites/UI/GaugeCircleBg", 160, 160, [](cairo_t* cr) {
                      cairo_arc(cr, 80, 80, 66, 0, 2 * kPi);
                      SetColor(cr, Hex(0x5a4050), 0.45);
                      cairo_set_line_width(cr, 22);
                      cairo_stroke(cr);
                      // The pale disc of radius 50 stops short of the ring's inner edge at 55,
                      // which leaves a narrow gap between them.
                      cairo_arc(cr, 80, 80, 50, 0, 2 * kPi);
                      SetColor(cr, pal::kWhite, 0.9);
                      cairo_fill(cr);
                    });
                    st.Canvas("Sprites/UI/Dim", 8, 8, [](cairo_t* cr) {
                      // A flat colour looks the same at any size, so 8 x 8 pixels are enough and
                      // no borders are needed.
                      SetColor(cr, pal::kWhite);
                      cairo_paint(cr);
                    });
                  }});
  jobs.push_back(
      {"ui/buttons", [](Studio& st) {
         Button(st, "Button", pal::kUiGreen);
         Button(st, "ButtonBlue", pal::kUiBlue);
         Button(st, "ButtonYellow", pal::kUiYellow);
         Button(st, "ButtonRed", pal::kUiRed);
         Button(st, "ButtonPink", pal::kPink);
         Button(st, "ButtonGray", pal::kUiGray);
         st.Canvas("Sprites/UI/ButtonRound", 140, 140, [](cairo_t* cr) { RoundButton(cr, 140, pal::kUiYellow); });
         st.Canvas("Sprites/UI/ButtonRoundBlue", 140, 140, [](cairo_t* cr) { RoundButton(cr, 140, pal::kUiBlue); });
         st.Canvas("Sprites/UI/ButtonRoundPink", 140, 140, [](cairo_t* cr) { RoundButton(cr, 140, pal::kPink); });
         st.Canvas("Sprites/UI/Close", 110, 110, [](cairo_t* cr) {
           RoundButton(cr, 110, pal::kUiRed);
           // Puts the cross near the centre of the button's face, which lies at y = 53, and not at
           // the canvas's centre of 55.
           cairo_translate(cr, 55, 52);
           cairo_scale(cr, 0.7, 0.7);
           Cross(cr, pal::kWhite);
         });
         // Builds the drawing for either state. The inner callback captures on by value because it
         // is called after the outer one has returned.
         auto sound = [](bool on) {
           return [on](cairo_t* cr) {
             RoundButton(cr, 140, on ? pal::kUiBlue : pal::kUiGray);
             cairo_translate(cr, 68, 66);
             cairo_scale(cr, 0.8, 0.8);
             Speaker(cr, on);
           };
         };
         st.Canvas("Sprites/UI/SoundOn", 140, 140, sound(true));
         st.Canvas("Sprites/UI/SoundOff", 140, 140, sound(false));
         st.Icon("Sprites/UI/StarOn", 64, [](cairo_t* cr) { Star(cr, true); });
         st.Icon("Sprites/UI/StarOff", 64, [](cairo_t* cr) { Star(cr, false); });
         // The temporary list lives until the loop ends, so the references into it stay valid.
         // Each entry's name becomes its path, so two entries with the same name would write the
         // same file.
         for (const IconSpec& icon : Icons()) st.Icon(std::string("Sprites/UI/") + icon.name, 128, icon.draw);
       }});
}

}  // namespace art
