// The eleven buildings and the four ruins. Each building is built from the
// isometric solids of Iso.h on its footprint (SizeX x SizeY cells from the
// building table) and animated over eight frames: smoke, turning sails and
// gears, blinking lights, water.

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "Art.h"
#include "Iso.h"

namespace art {

namespace {

// Draws the buildings and ruins with cairo and turns them into art jobs. Small helpers paint
// windows, doors, brick courses and smoke; a building function combines them with isometric solids
// on its footprint. There is no depth test, so what is drawn later covers what was drawn earlier,
// and the order of the calls is part of the picture. Animation comes from the frame number alone,
// with no state kept between frames. AddBuildingJobs picks the building function through Builders
// by the row's art name and chooses the ruins' sizes from the same table.
constexpr int kFrames = 8;

void Fill(cairo_t* cr, Rgb c, double line = 1.6, double alpha = 1.0) { FillOutline(cr, c, line, alpha); }

// s is the window's middle and t its lower edge, both in the face's own units. With s 0.8, t 0.34,
// w 0.3 and h 0.34 the glass runs from 0.65 to 0.95 and from 0.34 to 0.68, and the frame reaches
// 0.035 further on each side. The frame is painted first and the glass over it, so only the rim
// stays visible.
void Window(cairo_t* cr, const Face& f, double s, double t, double w, double h, bool lit, Rgb frame = pal::kWhite) {
  double e = 0.035;
  f.Rect(cr, s - w / 2 - e, t - e, s + w / 2 + e, t + h + e);
  Fill(cr, frame, 1.6);
  f.Rect(cr, s - w / 2, t, s + w / 2, t + h);
  Rgb glass = lit ? pal::kWindowLit : pal::kWindowDark;
  Fill(cr, glass, 1.0);
  if (lit) {
    f.Rect(cr, s - w / 2, t + h * 0.55, s + w / 2, t + h);
    SetColor(cr, pal::kWhite, 0.35);
    cairo_fill(cr);
  } else {
    // A dark pane gets a slanting streak of reflected light instead of the bright upper part of a
    // lit one.
    f.Poly(cr,
           {s - w / 2, t + h * 0.35, s - w / 2 + w * 0.35, t + h, s - w / 2 + w * 0.6, t + h, s - w / 2, t + h * 0.15});
    SetColor(cr, pal::kWhite, 0.3);
    cairo_fill(cr);
  }
  f.Apply(cr, [&] {
    cairo_move_to(cr, s, t);
    cairo_line_to(cr, s, t + h);
    cairo_move_to(cr, s - w / 2, t + h / 2);
    cairo_line_to(cr, s + w / 2, t + h / 2);
  });
  // The bars are stroked after Apply with a width in pixels; in the face's units a width of 2.0
  // would be far wider than the window.
  SetColor(cr, frame);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // The sill sticks out twice as far as the frame at the sides and overlaps its lower edge, so no
  // gap shows between them.
  f.Rect(cr, s - w / 2 - e * 2, t - e * 2.5, s + w / 2 + e * 2, t - e * 0.5);
  Fill(cr, Shade(frame, 0.1), 1.2);
}

// Leaves an arch as the current path for the caller to fill. h is the full height, round top
// included, so it must be at least w / 2. With w 0.2, h 0.5 and t0 0.3 the sides rise to 0.7 and
// the arc peaks at 0.8. The arc from 0 to kPi bulges upwards because t grows upwards on a face.
void ArchPath(cairo_t* cr, const Face& f, double s, double w, double h, double t0 = 0) {
  f.Apply(cr, [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, s + w / 2, t0);
    cairo_line_to(cr, s + w / 2, t0 + h - w / 2);
    cairo_arc(cr, s, t0 + h - w / 2, w / 2, 0, kPi);
    cairo_line_to(cr, s - w / 2, t0);
    cairo_close_path(cr);
  });
}

// s is the middle of the door, which stands on the face's lower edge. A lighter arch, 0.035 wider
// on each side and 0.04 higher, is painted first and remains as the door frame; there is none at
// the bottom, as both arches start at 0.
void Door(cairo_t* cr, const Face& f, double s, double w, double h, Rgb c) {
  ArchPath(cr, f, s - 0.0, w + 0.07, h + 0.04);
  Fill(cr, Light(c, 0.5), 1.6);
  ArchPath(cr, f, s, w, h);
  Fill(cr, c, 1.6);
  f.Apply(cr, [&] {
    cairo_move_to(cr, s, 0.02);
    cairo_line_to(cr, s, h - 0.02);
  });
  SetColor(cr, Ink(c), 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  f.Ellipse(cr, s + w * 0.3, h * 0.45, 0.025, 0.04);
  SetColor(cr, pal::kGold);
  cairo_fill(cr);
}

// Horizontal plank or brick lines on a face.
void Courses(cairo_t* cr, const Face& f, double s0, double s1, double t0, double t1, double step, Rgb wall,
             bool bricks) {
  int row = 0;
  // The 0.02 keeps a line from landing on the upper edge, even after rounding. From 0 to 0.3 with
  // a step of 0.1 there are lines at 0.1 and 0.2 only.
  for (double t = t0 + step; t < t1 - 0.02; t += step, ++row) {
    f.Apply(cr, [&] {
      cairo_move_to(cr, s0, t);
      cairo_line_to(cr, s1, t);
    });
    if (bricks) {
      // Odd rows move by 0.12, half of the 0.24 brick length, so the joints of neighbouring rows
      // do not line up.
      double off = (row % 2) * 0.12;
      for (double s = s0 + 0.06 + off; s < s1; s += 0.24) {
        f.Apply(cr, [&] {
          cairo_move_to(cr, s, t);
          // The last row may be lower than a full step, so its joints are cut off at t1.
          cairo_line_to(cr, s, std::min(t + step, t1));
        });
      }
    }
  }
  // The lines form one path and are stroked once; stroking them one by one would darken the
  // half-transparent colour where they cross.
  SetColor(cr, Shade(wall, 0.35), 0.45);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// Three puffs share one path a third of a cycle apart: at frame 0 they stand at 0, 1/3 and 2/3,
// and halfway through the loop at 0.5, 0.83 and 0.17. A puff climbs 62 pixels and grows from
// radius 6 to 17, times scale. Frame n would equal frame 0, so the loop closes when n is the
// number of frames.
void Smoke(cairo_t* cr, P2 at, int f, int n, double scale = 1.0, Rgb c = Hex(0xf4f1f6)) {
  for (int i = 0; i < 3; ++i) {
    double t = std::fmod(static_cast<double>(f) / n + i / 3.0, 1.0);
    double x = at.x + std::sin(t * 5 + i) * 6 * scale + t * 16 * scale;
    double y = at.y - t * 62 * scale;
    double r = (6 + 11 * t) * scale;
    // Stays at 0.9 until t is about 0.55 and then falls to 0 at the end, so the jump back to the
    // chimney is not seen.
    double a = std::min(1.0, 2.2 * (1 - t)) * 0.9;
    EllipsePath(cr, x, y, r, r * 0.9);
    SetColor(cr, c, a);
    cairo_fill_preserve(cr);
    SetColor(cr, Shade(c, 0.35), a * 0.6);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  if (alpha <= 0.01) return;
  SparklePath(cr, x, y, r);
  SetColor(cr, pal::kWhite, alpha);
  cairo_fill(cr);
}

// The stone plinth every building stands on, with a soft shadow around it.
void Plinth(cairo_t* cr, double U, double V, Rgb c = Hex(0xe6dccb)) {
  // The shadow goes down first, under the stone. The plinth is 0.08 high, which is why the walls
  // and faces of the buildings start at that height.
  GroundShadow(cr, U, V, 0.26);
  DrawSolid(cr, Box(-U / 2 + 0.06, U / 2 - 0.06, -V / 2 + 0.06, V / 2 - 0.06, 0, 0.08, Shade(c, 0.05), c));
  // Paving joints on the top.
  for (double u = -U / 2 + 0.5; u < U / 2 - 0.1; u += 0.5) {
    // Joints lie 0.5 apart and stop short of the edge: a side of 2 has them at -0.5, 0 and 0.5, a
    // side of 1 only in the middle.
    P2 a = Project(u, -V / 2 + 0.06, 0.08), b = Project(u, V / 2 - 0.06, 0.08);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  for (double v = -V / 2 + 0.5; v < V / 2 - 0.1; v += 0.5) {
    P2 a = Project(-U / 2 + 0.06, v, 0.08), b = Project(U / 2 - 0.06, v, 0.08);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  SetColor(cr, Shade(c, 0.25), 0.5);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// What a building function is given. f runs from 0 to kFrames - 1 and Phase makes one full turn
// over the frames, a quarter turn at frame 2. A sine of Phase, or of a whole multiple of it,
// therefore meets itself again when the loop starts over.
struct B {
  cairo_t* cr;
  double U, V;  // footprint
  int f;
  double Phase() const { return 2 * kPi * f / kFrames; }
};

// --- the buildings ----------------------------------------------------------

void Bakery(const B& b) {
  cairo_t* cr = b.cr;
  // The walls stand 0.2 inside the footprint. u0 and v0 are the sides towards the viewer, which
  // carry the right and left face; u1 and v1 are at the back, so things there are drawn first.
  double u0 = -b.U / 2 + 0.2, u1 = b.U / 2 - 0.2, v0 = -b.V / 2 + 0.2, v1 = b.V / 2 - 0.2;
  double h = 1.15 + 0.15 * (b.V - 1);
  Rgb wall = Hex(0xf8e4c2), roof = pal::kRoofRed;
  Plinth(cr, b.U, b.V);
  // Chimney behind the ridge.
  DrawSolid(cr, Box(u1 - 0.45, u1 - 0.2, v1 - 0.5, v1 - 0.25, h, h + 1.15, Hex(0xc9856a), Hex(0xb06a55)));
  // Comes after the chimney, whose foot is at wall height, so that the house and later the roof
  // cover its lower part.
  DrawSolid(cr, Box(u0, u1, v0, v1, 0.08, h, wall, wall));
  Face L = LeftFace(u1, v0, 0.08), R = RightFace(u0, v0, 0.08);
  double wl = u1 - u0, wr = v1 - v0;
  Courses(cr, L, 0, wl, 0, 0.3, 0.1, wall, true);
  Courses(cr, R, 0, wr, 0, 0.3, 0.1, wall, true);
  Door(cr, R, wr * 0.5, 0.3, 0.62, pal::kWoodDark);
  // One window for each 0.55 of wall and never fewer than one. A side of 2 leaves a wall of 1.6,
  // so two windows, centred at 0.4 and 1.2.
  int wins = std::max(1, static_cast<int>(wl / 0.55));
  for (int i = 0; i < wins; ++i) Window(cr, L, wl * (i + 0.5) / wins, 0.34, 0.3, 0.34, true);
  // Awning over the windows.
  for (int i = 0; i < 6; ++i) {
    double s0 = wl * i / 6, s1 = wl * (i + 1) / 6;
    cairo_new_path(cr);
    P2 a = L.At(s0, 0.95), c = L.At(s1, 0.95);
    // The left face starts at u1 and runs towards smaller u, so a distance s along it is u1 - s
    // here. The lower edge hangs 0.2 in front of the wall. dd lies under c and ee under a, which
    // lets the outline go round without crossing itself.
    P2 dd = Project(u1 - s1, v0 - 0.2, 0.8), ee = Project(u1 - s0, v0 - 0.2, 0.8);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, dd.x, dd.y);
    cairo_line_to(cr, ee.x, ee.y);
    cairo_close_path(cr);
    Fill(cr, i % 2 ? pal::kWhite : Hex(0xf07d8c), 1.2);
  }
  DrawSolid(cr, Gable(u0, u1, v0, v1, h, h + 0.75, true, roof, wall, 0.12));
  // A round bread sign on the gable end.
  Face G = RightFace(u0 - 0.12, v0, h);
  G.Ellipse(cr, wr / 2 + 0.12, 0.28, 0.16, 0.16);
  Fill(cr, pal::kCream, 1.6);
  G.Ellipse(cr, wr / 2 + 0.12, 0.28, 0.1, 0.07);
  Fill(cr, Hex(0xd9944a), 1.2);
  // The chimney covers u1 - 0.45 to u1 - 0.2 and ends at h + 1.15, so the smoke starts over its
  // middle, just above the top. The two have to be moved together.
  Smoke(cr, Project(u1 - 0.32, v1 - 0.38, h + 1.2), b.f, kFrames);
}

// Splits the length into a pool on the front 35 percent and a hut on the rest. On a side of 2 the
// walls would span -0.8 to 0.8, so the hut begins at -0.24. The hut is drawn first because the
// pool and the barrel lie nearer to the viewer.
void Fishery(const B& b) {
  cairo_t* cr = b.cr;
  double u0 = -b.U / 2 + 0.2, u1 = b.U / 2 - 0.2, v0 = -b.V / 2 + 0.2, v1 = b.V / 2 - 0.2;
  double hv = (v0 + v1) / 2;
  double h = 1.05;
  Rgb wall = Hex(0x9cc3d6), roof = pal::kRoofTeal;
  Plinth(cr, b.U, b.V, pal::kWood);
  // The hut stands on the back half, a pool with a jumping fish in front.
  DrawSolid(cr, Box(u0 + (u1 - u0) * 0.35, u1, v0, v1, 0.08, h, wall, wall));
  double hu0 = u0 + (u1 - u0) * 0.35;
  Face L = LeftFace(u1, v0, 0.08), R = RightFace(hu0, v0, 0.08);
  Courses(cr, L, 0, u1 - hu0, 0, h - 0.08, 0.12, wall, false);
  Courses(cr, R, 0, v1 - v0, 0, h - 0.08, 0.12, wall, false);
  Door(cr, R, (v1 - v0) * 0.35, 0.28, 0.58, Hex(0x5d7fa6));
  Window(cr, R, (v1 - v0) * 0.75, 0.42, 0.24, 0.26, false);
  Window(cr, L, (u1 - hu0) * 0.5, 0.42, 0.26, 0.28, b.f % 4 < 2);
  DrawSolid(cr, Gable(hu0, u1, v0, v1, h, h + 0.65, false, roof, wall, 0.1));
  // A fish sign on the roof ridge.
  P2 sign = Project((hu0 + u1) / 2, hv - 0.02, h + 0.75);
  cairo_save(cr);
  cairo_translate(cr, sign.x, sign.y);
  // Turning after the translate makes the sign rock about its own middle, 0.12 radians to each
  // side.
  cairo_rotate(cr, 0.12 * std::sin(b.Phase()));
  EllipsePath(cr, 0, 0, 22, 11);
  Fill(cr, pal::kOrange, 1.8);
  cairo_move_to(cr, 18, 0);
  cairo_line_to(cr, 32, -9);
  cairo_line_to(cr, 32, 9);
  cairo_close_path(cr);
  Fill(cr, pal::kOrange, 1.8);
  EllipsePath(cr, -11, -2, 2.6, 2.6);
  SetColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
  // The pool.
  double pu0 = u0 + 0.02, pu1 = hu0 - 0.08;
  DrawSolid(cr, Box(pu0, pu1, v0 + 0.05, v1 - 0.05, 0.08, 0.22, pal::kWood, pal::kWood));
  // The water lies at 0.2, a little below the 0.22 of the wooden rim, and is inset by 0.06 so that
  // the rim stays visible around it.
  GroundRectPath(cr, pu0 + 0.06, pu1 - 0.06, v0 + 0.11, v1 - 0.11, 0.2);
  SetColor(cr, pal::kWater);
  cairo_fill(cr);
  double cu = (pu0 + pu1) / 2, cv = (v0 + v1) / 2;
  for (int i = 0; i < 2; ++i) {
    // Two rings half a cycle apart; a ring fades out as it widens, so its restart in the middle is
    // not seen as a jump.
    double t = std::fmod(static_cast<double>(b.f) / kFrames + i * 0.5, 1.0);
    GroundEllipsePath(cr, cu, cv, 0.05 + 0.22 * t, 0.05 + 0.3 * t, 0.2);
    SetColor(cr, pal::kFoam, 0.8 * (1 - t));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // A fish leaping across the pool.
  double t = static_cast<double>(b.f) / kFrames;
  // The fish is in the air for frames 0 to 5 and gone for 6 and 7. At frame 3, k is 0.5: it is
  // over the middle of the pool at its highest, 0.7, and lies level, having started with its
  // rotation at -0.9.
  if (t < 0.75) {
    double k = t / 0.75;
    P2 p = Project(cu, cv - 0.3 + 0.6 * k, 0.2 + 0.5 * std::sin(k * kPi));
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, -0.9 + 1.8 * k);
    EllipsePath(cr, 0, 0, 9, 5);
    Fill(cr, Hex(0x8fb3ff), 1.4);
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, -14, -5);
    cairo_line_to(cr, -14, 5);
    cairo_close_path(cr);
    Fill(cr, Hex(0x8fb3ff), 1.4);
    cairo_restore(cr);
  }
  // A barrel by the door.
  DrawSolid(cr, Round(hu0 - 0.05, v1 - 0.05, 0.14, 0.14, 0.08, 0.42, 8, pal::kWood, pal::kWoodDark));
}

// A tapering round tower with a cone on top and four sails in front. Sizes follow the shorter side
// of the footprint, so the tower stays round and within the plinth on an oblong one.
void Windmill(const B& b) {
  cairo_t* cr = b.cr;
  double r = std::min(b.U, b.V) * 0.34;
  double h = 1.7 + 0.25 * (std::min(b.U, b.V) - 1);
  Rgb wall = Hex(0xf3e3c6);
  Plinth(cr, b.U, b.V);
  DrawSolid(cr, Round(0, 0, r, r * 0.72, 0.08, h, 10, wall, wall));
  Face F{{-r * 0.9 * 0.707 + 0.12, -r * 0.9 * 0.707 - 0.12, 0.08}, {-0.707, 0.707, 0}, {0, 0, 1}};
  // A face on the corner towards the viewer, between the left and the right side. Its origin is
  // the middle of the door and not an end of a wall, which is why the door and window are placed
  // at 0.
  Face door{{-r * 0.707 - 0.05, -r * 0.707 - 0.05, 0.08}, {0.707, -0.707, 0}, {0, 0, 1}};
  (void)F;
  Door(cr, door, 0.0, 0.26, 0.5, Hex(0x8b5e3f));
  Window(cr, door, 0.0, 0.85, 0.2, 0.22, b.f % 8 < 6);
  DrawSolid(cr, Round(0, 0, r * 0.82, 0, h, h + 0.75, 10, pal::kRoofRed, pal::kRoofRed));
  // Sails turn in the plane facing the viewer.
  P2 hub = Project(-r * 0.55, -r * 0.55, h - 0.05);
  // A quarter turn over the loop, 11.25 degrees a frame. With four equal sails, a quarter turn
  // brings the picture back to its start, so the loop closes.
  double a0 = b.Phase() / 4;
  double len = 95 + 25 * (std::min(b.U, b.V) - 1);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, hub.x, hub.y);
    cairo_rotate(cr, a0 + i * kPi / 2);
    cairo_scale(cr, 1, 0.92);
    cairo_rectangle(cr, 6, -3, len, 6);
    Fill(cr, pal::kWoodDark, 1.4);
    // The cloth starts at 22 and is len - 18 long, so it ends at len + 4, where the lengthwise
    // line below ends as well.
    RoundRectPath(cr, 22, 3, len - 18, 24, 3);
    Fill(cr, Hex(0xfbf7ef), 1.6);
    for (double x = 30; x < len; x += 14) {
      cairo_move_to(cr, x, 3);
      cairo_line_to(cr, x, 27);
    }
    cairo_move_to(cr, 22, 15);
    cairo_line_to(cr, len + 4, 15);
    SetColor(cr, Hex(0xc8b9a8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Drawn last, so the cap covers the inner ends of the four sails.
  EllipsePath(cr, hub.x, hub.y, 9, 9);
  Fill(cr, pal::kWoodDark, 1.8);
  EllipsePath(cr, hub.x, hub.y, 3.5, 3.5);
  SetColor(cr, pal::kGold);
  cairo_fill(cr);
}

// Builds the hill from three lumps and sets a timbered tunnel mouth, rails and a cart in front of
// it. Most measures scale with the shorter side s, but posts, lantern and cart keep their size, so
// a larger mine has a larger hill around the same entrance.
void Goldmine(const B& b) {
  cairo_t* cr = b.cr;
  double s = std::min(b.U, b.V);
  Plinth(cr, b.U, b.V, Hex(0xb9a48e));
  Rgb rock = Hex(0xa89a8c), rock2 = Hex(0x8e8194);
  // A rocky hill of a few lumps, back to front.
  DrawSolid(cr, Round(0.25 * s, 0.2 * s, 0.36 * s, 0.16 * s, 0.08, 0.95 + 0.2 * s, 7, rock2, Light(rock2, 0.1)));
  DrawSolid(cr, Round(0.05 * s, -0.12 * s, 0.4 * s, 0.2 * s, 0.08, 0.7 + 0.15 * s, 7, rock, Light(rock, 0.1)));
  DrawSolid(cr, Round(-0.25 * s, 0.25 * s, 0.22 * s, 0.1 * s, 0.08, 0.5 + 0.1 * s, 6, rock, Light(rock, 0.1)));
  // Grass on the top of the hill.
  P2 top = Project(0.25 * s, 0.2 * s, 0.95 + 0.2 * s);
  EllipsePath(cr, top.x, top.y, 14 * s, 6 * s);
  SetColor(cr, pal::kGrass);
  cairo_fill(cr);
  // The timbered entrance.
  double eu = -0.2 * s, ev = -0.38 * s;
  Face E{{eu + 0.3, ev, 0.08}, {-1, 0, 0}, {0, 0, 1}};
  // The dark opening runs from eu + 0.28 to eu - 0.28, and the posts drawn next cover its edges by
  // 0.02 on each side.
  E.Apply(cr, [&] { RoundRectPath(cr, 0.02, 0, 0.56, 0.62, 0.25); });
  SetColor(cr, Hex(0x2a2030));
  cairo_fill(cr);
  DrawSolid(cr, Box(eu + 0.26, eu + 0.34, ev - 0.05, ev + 0.03, 0.08, 0.72, pal::kWood, pal::kWood));
  DrawSolid(cr, Box(eu - 0.34, eu - 0.26, ev - 0.05, ev + 0.03, 0.08, 0.72, pal::kWood, pal::kWood));
  DrawSolid(cr, Box(eu - 0.38, eu + 0.38, ev - 0.06, ev + 0.04, 0.72, 0.82, pal::kWoodDark, pal::kWood));
  // A lantern that blinks.
  P2 lamp = Project(eu - 0.3, ev - 0.06, 0.64);
  // Dark on frames 3 and 7, so it blinks twice in a loop. The glow is painted before the lantern
  // body so that it stays behind it.
  bool on = b.f % 4 != 3;
  if (on) Glow(cr, lamp.x, lamp.y, 22, 22, pal::kYellow, 0.55);
  RoundRectPath(cr, lamp.x - 4, lamp.y - 6, 8, 11, 2);
  Fill(cr, on ? pal::kYellow : Shade(pal::kYellow, 0.4), 1.4);
  // Rails and a cart of gold.
  for (int i = 0; i < 2; ++i) {
    double v = ev - 0.12 - i * 0.16;
    (void)v;
  }
  // Specks of gold in the rock, and tufts of grass on the slopes.
  {
    Rng spots(21);
    for (int i = 0; i < 6; ++i) {
      // Angles between -2.6 and -0.6 have a negative sine, which keeps the specks on the side of
      // the front lump that faces the viewer. The generator starts from the same seed on each
      // call, so they stay in place from frame to frame.
      double a = spots.Uniform(-2.6, -0.6);
      double r = 0.36 * s * spots.Uniform(0.75, 0.95);
      P2 g = Project(0.05 * s + std::cos(a) * r, -0.12 * s + std::sin(a) * r, spots.Uniform(0.15, 0.5) * s);
      EllipsePath(cr, g.x, g.y, 4.5, 3.5);
      Fill(cr, pal::kGold, 1.2);
    }
    for (int i = 0; i < 5; ++i) {
      double a = spots.Uniform(-3.0, -0.3);
      P2 g = Project(0.05 * s + std::cos(a) * 0.4 * s, -0.12 * s + std::sin(a) * 0.4 * s, 0.1);
      EllipsePath(cr, g.x, g.y - 4, 10, 6);
      Fill(cr, pal::kLeaf, 1.4);
    }
  }
  // Rails out of the tunnel towards the front right, with a cart of gold.
  double rv = ev - 0.12, cu = std::max(eu - 0.6 * s, -b.U / 2 + 0.35), cv = rv;
  // Just above the plinth's 0.08, with the sleepers a little higher again, so bed and sleepers
  // seem to lie on the stone.
  GroundRectPath(cr, cu - 0.3, eu, rv - 0.16, rv + 0.16, 0.081);
  SetColor(cr, Hex(0x9b8270), 0.7);
  cairo_fill(cr);
  for (double u = cu - 0.26; u < eu; u += 0.14) {
    GroundRectPath(cr, u, u + 0.05, rv - 0.2, rv + 0.2, 0.085);
    SetColor(cr, pal::kWoodDark);
    cairo_fill(cr);
  }
  // Lifts the cart's box by 0.01 on odd frames; the wheels stay on the ground, which makes it look
  // shaken.
  double bob = (b.f % 2) * 0.01;
  for (int k = 0; k < 2; ++k) {
    // These are the far wheels, drawn before the box so that it hides part of them; the near pair
    // follows after the box and the gold.
    DrawSolid(cr, Round(cu + 0.15 - k * 0.3, cv + 0.2, 0.06, 0.06, 0.08, 0.17, 6, Hex(0x4a4458), Hex(0x4a4458)));
  }
  DrawSolid(cr, Box(cu - 0.2, cu + 0.2, cv - 0.15, cv + 0.15, 0.14 + bob, 0.42 + bob, Hex(0x7a7f95), Hex(0x5e6278)));
  Rng rng(7);
  for (int i = 0; i < 7; ++i) {
    P2 g = Project(cu + rng.Uniform(-0.15, 0.15), cv + rng.Uniform(-0.1, 0.1), 0.45 + rng.Uniform(0, 0.06));
    EllipsePath(cr, g.x, g.y, 6, 5);
    Fill(cr, pal::kGold, 1.3);
  }
  for (int i = 0; i < 3; ++i) {
    // The three sparkles are a third of a cycle apart. Size and opacity follow half a sine, which
    // is 0 at both ends of the cycle, so the wrap does not show.
    double t = std::fmod(static_cast<double>(b.f) / kFrames + i / 3.0, 1.0);
    P2 g = Project(cu + 0.05 * (i - 1), cv + 0.05 * (i - 1), 0.58);
    Sparkle(cr, g.x + i * 6, g.y - 4, 3 + 6 * std::sin(t * kPi), std::sin(t * kPi));
  }
  for (int k = 0; k < 2; ++k) {
    DrawSolid(cr, Round(cu + 0.15 - k * 0.3, cv - 0.2, 0.06, 0.06, 0.08, 0.17, 6, Hex(0x4a4458), Hex(0x4a4458)));
  }
}

// Works from the inside out: base, plants, see-through walls and roof, bars, glint, and at last
// the door and the pot. The plants have to come before the glass, as they are seen through it.
void Greenhouse(const B& b) {
  cairo_t* cr = b.cr;
  double u0 = -b.U / 2 + 0.18, u1 = b.U / 2 - 0.18, v0 = -b.V / 2 + 0.18, v1 = b.V / 2 - 0.18;
  double h = 1.0 + 0.1 * (b.U - 1);
  Plinth(cr, b.U, b.V);
  DrawSolid(cr, Box(u0, u1, v0, v1, 0.08, 0.3, Hex(0xc99a7a), Hex(0xb58465)));
  // Plants inside, seen through the glass.
  Rng rng(11);
  for (int i = 0; i < 9; ++i) {
    double u = rng.Uniform(u0 + 0.2, u1 - 0.2), v = rng.Uniform(v0 + 0.2, v1 - 0.2);
    // Adding i gives the plants different starting points, so they do not sway in step.
    double sway = 2 * std::sin(b.Phase() + i);
    P2 p = Project(u, v, 0.35);
    double r = rng.Uniform(12, 20);
    EllipsePath(cr, p.x + sway, p.y - r * 0.8, r, r * 0.9);
    Fill(cr, i % 3 == 0 ? pal::kLeafDark : pal::kLeaf, 1.4);
    if (i % 2 == 0) {
      EllipsePath(cr, p.x + sway + 4, p.y - r * 1.2, 4, 4);
      // Only even plants bear a dot: 0, 4 and 8 a yellow one, 2 and 6 a red one.
      SetColor(cr, i % 4 ? pal::kRed : pal::kYellow);
      cairo_fill(cr);
    }
  }
  Solid glass = Box(u0, u1, v0, v1, 0.3, h, Hex(0xbfeaff), Hex(0xd9f4ff));
  // Set low enough to let the plants through; the roof is a little denser.
  glass.alpha = 0.3;
  DrawSolid(cr, glass);
  Solid roof = Gable(u0, u1, v0, v1, h, h + 0.55, true, Hex(0xcdeeff), Hex(0xcdeeff), 0.04);
  roof.alpha = 0.45;
  DrawSolid(cr, roof);
  // White glazing bars.
  Face L = LeftFace(u1, v0, 0.3), R = RightFace(u0, v0, 0.3);
  auto bars = [&](const Face& f, double w) {
    // At least two panes, so even a short wall has an upright. A wall of 1.64 gives five panes and
    // four uprights.
    int n = std::max(2, static_cast<int>(w / 0.3));
    f.Apply(cr, [&] {
      for (int i = 1; i < n; ++i) {
        cairo_move_to(cr, w * i / n, 0);
        cairo_line_to(cr, w * i / n, h - 0.3);
      }
      cairo_move_to(cr, 0, (h - 0.3) / 2);
      cairo_line_to(cr, w, (h - 0.3) / 2);
    });
  };
  // Both calls only add to the path; the single stroke after them draws the bars of the two walls
  // together.
  bars(L, u1 - u0);
  bars(R, v1 - v0);
  SetColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // A glint sweeping across the glass.
  double g = std::fmod(static_cast<double>(b.f) / kFrames, 1.0) * 1.6 - 0.3;
  auto glint = [&](const Face& f, double w) {
    // g runs from -0.3 at frame 0 to 1.1 at frame 7, so the band enters from beyond one end of the
    // wall and leaves past the other.
    double s = g * w;
    f.Poly(cr, {s, 0, s + 0.12, 0, s + 0.32, h - 0.3, s + 0.2, h - 0.3});
    SetColor(cr, pal::kWhite, 0.45);
    cairo_fill(cr);
  };
  cairo_save(cr);
  L.Rect(cr, 0, 0, u1 - u0, h - 0.3);
  R.Rect(cr, 0, 0, v1 - v0, h - 0.3);
  // The clip is the two walls together. It cuts off the parts of the slanted band that reach past
  // their ends, and the restore lifts it again before the door is drawn.
  cairo_clip(cr);
  glint(L, u1 - u0);
  glint(R, v1 - v0);
  cairo_restore(cr);
  Door(cr, R, (v1 - v0) * 0.5, 0.28, 0.56, pal::kLeafDark);
  // A sunflower pot by the door.
  DrawSolid(cr, Round(u0 - 0.05, v0 + 0.05, 0.1, 0.12, 0.08, 0.26, 8, pal::kOrange, Hex(0x7a5340)));
  P2 fl = Project(u0 - 0.05, v0 + 0.05, 0.62 + 0.02 * std::sin(b.Phase()));
  // The foot of the stem stays at the rim of the pot, 0.26 high, while the flower bobs, so the
  // stem stretches with it.
  P2 st = Project(u0 - 0.05, v0 + 0.05, 0.26);
  cairo_move_to(cr, st.x, st.y);
  cairo_line_to(cr, fl.x, fl.y);
  InkedStroke(cr, pal::kLeaf, 3, 1.2);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    EllipsePath(cr, fl.x + std::cos(a) * 7, fl.y + std::sin(a) * 7, 4.5, 4.5);
  }
  Fill(cr, pal::kYellow, 1.2);
  EllipsePath(cr, fl.x, fl.y, 5, 5);
  Fill(cr, pal::kWoodDark, 1.2);
}

// A flat-roofed house with an awning, a string of lights and a cup on the roof. The awning hangs
// 0.3 in front of the left wall, so it is drawn after the windows it partly covers, and the lights
// after the awning.
void Cafe(const B& b) {
  cairo_t* cr = b.cr;
  double u0 = -b.U / 2 + 0.2, u1 = b.U / 2 - 0.2, v0 = -b.V / 2 + 0.2, v1 = b.V / 2 - 0.2;
  double h = 1.2;
  Rgb wall = Hex(0xffd6dc);
  Plinth(cr, b.U, b.V);
  DrawSolid(cr, Box(u0, u1, v0, v1, 0.08, h, wall, wall));
  DrawSolid(cr, Box(u0 - 0.04, u1 + 0.04, v0 - 0.04, v1 + 0.04, h, h + 0.14, Hex(0xf4a4b4), Hex(0xffe8ec)));
  Face L = LeftFace(u1, v0, 0.08), R = RightFace(u0, v0, 0.08);
  double wl = u1 - u0, wr = v1 - v0;
  Door(cr, R, wr * 0.3, 0.3, 0.62, Hex(0x9c6b4e));
  // Only where there is room beside the door: a side of 1 leaves a wall of 0.6 and gets none, a
  // side of 2 leaves 1.6.
  if (wr > 0.9) Window(cr, R, wr * 0.72, 0.36, 0.34, 0.4, true);
  int wins = std::max(1, static_cast<int>(wl / 0.6));
  for (int i = 0; i < wins; ++i) Window(cr, L, wl * (i + 0.5) / wins, 0.3, 0.4, 0.42, true);
  // A striped awning along the left front.
  int stripes = std::max(6, static_cast<int>(wl * 7));
  for (int i = 0; i < stripes; ++i) {
    // Stripes keep about the same width on any wall, seven to a unit and at least six in all: a
    // wall of 1.6 has 11.
    double s0 = wl * i / stripes, s1 = wl * (i + 1) / stripes;
    P2 a = L.At(s0, 0.95), c = L.At(s1, 0.95);
    P2 d = Project(u1 - s1, v0 - 0.3, 0.74), e = Project(u1 - s0, v0 - 0.3, 0.74);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_line_to(cr, e.x, e.y);
    cairo_close_path(cr);
    Fill(cr, i % 2 ? pal::kWhite : Hex(0xe8606e), 1.2);
    // Scalloped edge.
    P2 m = Project(u1 - (s0 + s1) / 2, v0 - 0.3, 0.74);
    cairo_move_to(cr, e.x, e.y);
    // The control points lie 6 pixels below the edge, which makes the stripe end in a rounded
    // lobe.
    cairo_curve_to(cr, e.x, e.y + 6, d.x, d.y + 6, d.x, d.y);
    cairo_line_to(cr, m.x, m.y);
    cairo_close_path(cr);
    Fill(cr, i % 2 ? pal::kWhite : Hex(0xe8606e), 1.0);
  }
  // String lights along the awning, blinking in turns.
  static const Rgb bulbs[] = {pal::kYellow, pal::kPink, pal::kMint, pal::kBlue};
  // Runs up to and including stripes, one bulb more than there are stripes, so both ends of the
  // awning have a light.
  for (int i = 0; i <= stripes; ++i) {
    P2 p = Project(u1 - wl * i / stripes, v0 - 0.31, 0.7);
    // Every third bulb is dark and the gap moves by one bulb a frame: bulbs 0, 3 and 6 at frame 0,
    // then 2, 5 and 8.
    bool on = (i + b.f) % 3 != 0;
    Rgb c = bulbs[i % 4];
    if (on) Glow(cr, p.x, p.y + 3, 8, 8, c, 0.7);
    EllipsePath(cr, p.x, p.y + 3, 3, 3.4);
    Fill(cr, on ? Light(c, 0.3) : Shade(c, 0.4), 1.0);
  }
  // A big cup on the roof with steam.
  P2 cup = Project((u0 + u1) / 2, (v0 + v1) / 2, h + 0.14);
  RoundRectPath(cr, cup.x - 20, cup.y - 36, 40, 34, 8);
  Fill(cr, pal::kWhite, 2.0);
  EllipsePath(cr, cup.x + 22, cup.y - 22, 8, 9);
  // The handle is one ring stroked twice: 5 pixels of ink, then 2.6 of white on top, which leaves
  // a 1.2 pixel outline on either side. The first stroke has to preserve the path for the second.
  cairo_set_line_width(cr, 5);
  SetColor(cr, Ink(pal::kWhite));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.6);
  SetColor(cr, pal::kWhite);
  cairo_stroke(cr);
  EllipsePath(cr, cup.x, cup.y - 36, 18, 4);
  Fill(cr, Hex(0x8b5a3c), 1.2);
  HeartPath(cr, cup.x, cup.y - 20, 7);
  Fill(cr, pal::kPink, 1.2);
  Smoke(cr, {cup.x - 4, cup.y - 42}, b.f, kFrames, 0.55);
  // A little table outside.
  DrawSolid(cr, Round(u0 - 0.1, v0 - 0.05, 0.03, 0.03, 0.08, 0.36, 6, pal::kWoodDark, pal::kWoodDark));
  DrawSolid(cr, Round(u0 - 0.1, v0 - 0.05, 0.2, 0.2, 0.36, 0.41, 10, pal::kWhite, pal::kWhite));
}

void Lighthouse(const B& b) {
  cairo_t* cr = b.cr;
  double s = std::min(b.U, b.V);
  double r0 = 0.33 * s, r1 = 0.24 * s;
  double h = 2.6 + 0.5 * (s - 1);
  Plinth(cr, b.U, b.V);
  // A keeper's hut behind and to the right.
  if (b.U >= 1) {
    DrawSolid(cr, Box(0.05, 0.42 * b.U, 0.0, 0.42 * b.V, 0.08, 0.55, pal::kCream, pal::kCream));
    DrawSolid(cr, Gable(0.05, 0.42 * b.U, 0.0, 0.42 * b.V, 0.55, 0.85, true, pal::kRoofBlue, pal::kCream, 0.04));
  }
  int bands = 5;
  for (int i = 0; i < bands; ++i) {
    double za = 0.08 + (h - 0.08) * i / bands, zb = 0.08 + (h - 0.08) * (i + 1) / bands;
    // The upper radius of a band equals the lower radius of the next, so the tower tapers without
    // steps. Five bands starting with white also end with white.
    double ra = r0 + (r1 - r0) * i / bands, rb = r0 + (r1 - r0) * (i + 1) / bands;
    Rgb c = i % 2 ? pal::kRed : pal::kWhite;
    DrawSolid(cr, Round(0, 0, ra, rb, za, zb, 12, c, c));
  }
  Face door{{-r0 * 0.707 - 0.02, -r0 * 0.707 - 0.02, 0.08}, {0.707, -0.707, 0}, {0, 0, 1}};
  Door(cr, door, 0, 0.2, 0.42, pal::kRoofBlue);
  DrawSolid(cr, Round(0, 0, r1 + 0.08, r1 + 0.08, h, h + 0.07, 12, Hex(0x4d4a66), Hex(0x6d6a86)));
  bool bright = true;
  Rgb glass = bright ? Hex(0xfff3a6) : Hex(0xe0d080);
  P2 lamp = Project(0, 0, h + 0.27);
  // Doubling the phase makes the light swell twice in a loop, between 0.2 and 0.5. It is painted
  // before the glass, which therefore stays crisp.
  Glow(cr, lamp.x, lamp.y, 40, 34, pal::kYellow, 0.35 + 0.15 * std::sin(b.Phase() * 2));
  DrawSolid(cr, Round(0, 0, r1 * 0.8, r1 * 0.8, h + 0.07, h + 0.5, 10, glass, glass));
  DrawSolid(cr, Round(0, 0, r1 + 0.03, 0.0, h + 0.5, h + 0.85, 12, pal::kRed, pal::kRed));
  // The sweeping beam, a soft wedge that turns with the frames.
  double a = b.Phase();
  double dx = std::cos(a), dy = std::sin(a) * 0.45;
  // The beam turns once in a loop. Its height is flattened to 0.45 and its length shrinks from 150
  // pixels sideways to 82.5 when it points at or away from the viewer, which makes the turn look
  // level and not like a wheel.
  double len = 150 * (0.55 + 0.45 * std::fabs(std::cos(a)));
  cairo_move_to(cr, lamp.x, lamp.y);
  double px = -dy, py = dx;
  // px and py are the beam's direction turned by a right angle, so the wedge ends 26 of its units
  // to either side of the axis.
  cairo_line_to(cr, lamp.x + dx * len + px * 26, lamp.y + dy * len + py * 26);
  cairo_line_to(cr, lamp.x + dx * len - px * 26, lamp.y + dy * len - py * 26);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(lamp.x, lamp.y, lamp.x + dx * len, lamp.y + dy * len);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.6, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.6, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to its source, so the pattern can be released here;
  // leaving this out would leak one for each frame.
  cairo_pattern_destroy(g);
}

// A brick house with a stove pipe behind it, so the pipe is drawn first. The window sits at 0.3 of
// the left wall and the gear at 0.72, which keeps them apart as the wall grows.
void Workshop(const B& b) {
  cairo_t* cr = b.cr;
  double u0 = -b.U / 2 + 0.2, u1 = b.U / 2 - 0.2, v0 = -b.V / 2 + 0.2, v1 = b.V / 2 - 0.2;
  double h = 1.1;
  Rgb wall = Hex(0xd49a6a);
  Plinth(cr, b.U, b.V);
  // Stove pipe at the back.
  DrawSolid(cr, Round(u1 - 0.3, v1 - 0.3, 0.08, 0.08, h, h + 1.05, 8, Hex(0x6d6a86), Hex(0x4d4a66)));
  DrawSolid(cr, Box(u0, u1, v0, v1, 0.08, h, wall, wall));
  Face L = LeftFace(u1, v0, 0.08), R = RightFace(u0, v0, 0.08);
  double wl = u1 - u0, wr = v1 - v0;
  Courses(cr, L, 0, wl, 0, h - 0.08, 0.11, wall, true);
  Courses(cr, R, 0, wr, 0, h - 0.08, 0.11, wall, true);
  // A wide barn door.
  R.Rect(cr, wr * 0.18, 0, wr * 0.6, 0.7);
  Fill(cr, pal::kWood, 1.6);
  R.Apply(cr, [&] {
    cairo_move_to(cr, wr * 0.18, 0);
    cairo_line_to(cr, wr * 0.6, 0.7);
    cairo_move_to(cr, wr * 0.6, 0);
    cairo_line_to(cr, wr * 0.18, 0.7);
  });
  SetColor(cr, pal::kWoodDark);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  Window(cr, L, wl * 0.3, 0.42, 0.3, 0.3, b.f % 8 != 0);
  // Shed roof sloping down to the front.
  Solid roof;
  double o = 0.1;
  // Built by hand as a slab: the underside is level, while the top rises from 0.12 at the front to
  // 0.55 at the back. Both lists go round the corners in the same order, so that each upper corner
  // stands over its lower one.
  roof.bottom = {{u0 - o, v0 - o, h}, {u1 + o, v0 - o, h}, {u1 + o, v1 + o, h}, {u0 - o, v1 + o, h}};
  roof.top = {
      {u0 - o, v0 - o, h + 0.12}, {u1 + o, v0 - o, h + 0.12}, {u1 + o, v1 + o, h + 0.55}, {u0 - o, v1 + o, h + 0.55}};
  roof.side = Hex(0x7d8aa6);
  roof.cap = Hex(0x8d9ab6);
  DrawSolid(cr, roof);
  // The big gear turning on the left wall.
  L.Apply(cr, [&] {
    // Moved and turned in the wall's own units, so the gear keeps lying flat in the slanted plane
    // of the wall while it rotates.
    cairo_translate(cr, wl * 0.72, 0.55);
    cairo_rotate(cr, b.Phase() / 6);
    GearPath(cr, 8, 0.24, 0.19, 0.18, 0.07);
  });
  Fill(cr, Hex(0xb7bccc), 1.8);
  Smoke(cr, Project(u1 - 0.3, v1 - 0.3, h + 1.1), b.f, kFrames, 0.85, Hex(0xe4e0ea));
  // Crates.
  DrawSolid(cr, Box(u0 - 0.1, u0 + 0.22, v0 - 0.08, v0 + 0.24, 0.08, 0.36, pal::kWood, Light(pal::kWood, 0.1)));
  // The upper crate starts at 0.36, the top of the lower one, and is drawn after it.
  DrawSolid(cr, Box(u0 - 0.04, u0 + 0.18, v0 + 0.0, v0 + 0.2, 0.36, 0.56, pal::kWood, Light(pal::kWood, 0.1)));
}

// The house is set back by a further 0.4 from the two front sides, which leaves the near corner
// free for the tub. The tub and its steam come last because they stand in front.
void Bathhouse(const B& b) {
  cairo_t* cr = b.cr;
  double u0 = -b.U / 2 + 0.22, u1 = b.U / 2 - 0.22, v0 = -b.V / 2 + 0.22, v1 = b.V / 2 - 0.22;
  double h = 1.15 + 0.1 * (b.U - 1);
  Rgb wood = Hex(0xa86f4c), plaster = Hex(0xf6ead6);
  Plinth(cr, b.U, b.V);
  DrawSolid(cr, Box(u0 + 0.4, u1, v0 + 0.4, v1, 0.08, h, plaster, plaster));
  Face L = LeftFace(u1, v0 + 0.4, 0.08), R = RightFace(u0 + 0.4, v0 + 0.4, 0.08);
  double wl = u1 - u0 - 0.4, wr = v1 - v0 - 0.4;
  L.Rect(cr, 0, 0, wl, 0.35);
  Fill(cr, wood, 1.4);
  R.Rect(cr, 0, 0, wr, 0.35);
  Fill(cr, wood, 1.4);
  // Timber posts.
  for (double s = 0; s <= wl + 1e-6; s += wl / 3) {
    // Steps of a third of the wall give four posts, one at each end; the 1e-6 in the loop keeps
    // rounding from dropping the last. The wall must be longer than 0 or s would not advance: a
    // side of 1 still leaves 1 - 0.44 - 0.4 = 0.16.
    L.Rect(cr, s - 0.03, 0, s + 0.03, h - 0.08);
    Fill(cr, wood, 1.2);
  }
  for (double s = 0; s <= wr + 1e-6; s += wr / 3) {
    R.Rect(cr, s - 0.03, 0, s + 0.03, h - 0.08);
    Fill(cr, wood, 1.2);
  }
  // The door curtain with a wave mark.
  R.Rect(cr, wr * 0.38, 0.05, wr * 0.62, 0.8);
  Fill(cr, Hex(0x2f3a5a), 1.4);
  // Painted over the upper part of the dark cloth, so the curtain keeps a dark hem below 0.45.
  R.Rect(cr, wr * 0.38, 0.45, wr * 0.62, 0.8);
  Fill(cr, Hex(0x4a6fb8), 1.4);
  R.Apply(cr, [&] {
    double c = wr * 0.5;
    cairo_move_to(cr, c - 0.08, 0.6);
    cairo_curve_to(cr, c - 0.04, 0.7, c + 0.02, 0.5, c + 0.08, 0.62);
  });
  SetColor(cr, pal::kWhite);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  Window(cr, L, wl * 0.5, 0.5, 0.4, 0.26, true, wood);
  DrawSolid(cr, Hip(u0 + 0.28, u1 + 0.12, v0 + 0.28, v1 + 0.12, h, h + 0.6, 0.45, Hex(0x5a6a8e)));
  // Steam from the roof and from the tub.
  Smoke(cr, Project((u0 + u1) / 2 + 0.2, (v0 + v1) / 2 + 0.2, h + 0.6), b.f, kFrames, 1.0, pal::kWhite);
  // The wooden tub in front.
  double tu = u0 + 0.05, tv = v0 + 0.1;
  DrawSolid(cr, Round(tu, tv, 0.28, 0.3, 0.08, 0.4, 12, wood, wood));
  // The water lies at 0.38, just under the tub's rim at 0.4.
  GroundEllipsePath(cr, tu, tv, 0.24, 0.24, 0.38);
  SetColor(cr, pal::kWater);
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i) {
    double t = std::fmod(static_cast<double>(b.f) / kFrames + i * 0.5, 1.0);
    GroundEllipsePath(cr, tu, tv, 0.04 + 0.18 * t, 0.04 + 0.18 * t, 0.38);
    SetColor(cr, pal::kFoam, 0.85 * (1 - t));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // Three frames ahead of the steam on the roof, so the two plumes do not move in step; the
  // remainder brings the number back into the loop.
  Smoke(cr, Project(tu, tv, 0.45), (b.f + 3) % kFrames, kFrames, 0.6, pal::kWhite);
}

// The wall stands 0.25 behind the front line to make room for the columns. These, the beam above
// them and the emblem are nearer to the viewer, so they are drawn after the wall and the roof.
void Library(const B& b) {
  cairo_t* cr = b.cr;
  double u0 = -b.U / 2 + 0.2, u1 = b.U / 2 - 0.2, v0 = -b.V / 2 + 0.2, v1 = b.V / 2 - 0.2;
  double h = 1.3;
  Rgb wall = Hex(0xdcd8ea), roof = Hex(0x6a7fc8);
  Plinth(cr, b.U, b.V);
  DrawSolid(cr, Box(u0 + 0.1, u1, v0 + 0.25, v1, 0.08, h, wall, wall));
  Face L = LeftFace(u1, v0 + 0.25, 0.08), R = RightFace(u0 + 0.1, v0 + 0.25, 0.08);
  double wl = u1 - u0 - 0.1, wr = v1 - v0 - 0.25;
  int wins = std::max(2, static_cast<int>(wl / 0.4));
  for (int i = 0; i < wins; ++i) {
    double s = wl * (i + 0.5) / wins;
    // The whole-number division holds each pattern for two frames: windows 0 and 3 are dark on
    // frames 0 and 1, window 2 on frames 2 and 3.
    bool lit = ((i + b.f / 2) % 3) != 0;
    ArchPath(cr, L, s, 0.2, 0.5, 0.3);
    Fill(cr, lit ? pal::kWindowLit : pal::kWindowDark, 1.4);
  }
  Door(cr, R, wr * 0.5, 0.3, 0.6, Hex(0x7a4e8a));
  // Pediment: a gable facing the front left, over a row of columns.
  DrawSolid(cr, Gable(u0, u1, v0, v1, h, h + 0.5, false, roof, Hex(0xe8e4f4), 0.08));
  for (int i = 0; i < wins + 1; ++i) {
    // One column more than there are windows. They run from u1 - 0.04 to u0 + 0.04, as wl is 0.1
    // shorter than u1 - u0, so the margins at both ends are equal.
    double u = u1 - 0.04 - (wl + 0.02) * i / wins;
    DrawSolid(cr, Round(u, v0 + 0.08, 0.065, 0.065, 0.08, h, 8, pal::kWhite, pal::kWhite));
  }
  DrawSolid(cr, Box(u0 - 0.02, u1 + 0.02, v0 - 0.02, v0 + 0.2, h - 0.05, h + 0.02, Hex(0xeeeaf6), Hex(0xf6f3fb)));
  // A book emblem on the pediment.
  Face P = LeftFace(u1 + 0.08, v0 - 0.08, h + 0.05);
  P.Rect(cr, (u1 - u0) / 2 - 0.14, 0.05, (u1 - u0) / 2 + 0.14, 0.24);
  Fill(cr, pal::kRed, 1.3);
  // A pennant on a pole, waving.
  P2 pole = Project((u0 + u1) / 2 + 0.1, (v0 + v1) / 2, h + 0.45);
  cairo_move_to(cr, pole.x, pole.y);
  cairo_line_to(cr, pole.x, pole.y - 44);
  InkedStroke(cr, pal::kWoodDark, 2.2, 1.0);
  double w = std::sin(b.Phase());
  cairo_move_to(cr, pole.x, pole.y - 44);
  // The points at the pole do not depend on w, so the pennant stays fastened while its middle and
  // tip move.
  cairo_curve_to(cr, pole.x + 10, pole.y - 46 + 3 * w, pole.x + 18, pole.y - 40 - 3 * w, pole.x + 28,
                 pole.y - 38 + 2 * w);
  cairo_curve_to(cr, pole.x + 18, pole.y - 34 - 3 * w, pole.x + 10, pole.y - 30 + 3 * w, pole.x, pole.y - 30);
  cairo_close_path(cr);
  Fill(cr, pal::kYellow, 1.4);
}

// s and t are the dial's centre. Rings, marks and hands are laid out in the face's units, so the
// clock is slanted with the wall.
void ClockFace(cairo_t* cr, const Face& f, double s, double t, double r, int frame) {
  f.Ellipse(cr, s, t, r + 0.03, r + 0.03);
  Fill(cr, pal::kGold, 1.6);
  f.Ellipse(cr, s, t, r, r);
  Fill(cr, pal::kWhite, 1.2);
  f.Apply(cr, [&] {
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      cairo_move_to(cr, s + std::cos(a) * r * 0.78, t + std::sin(a) * r * 0.78);
      cairo_line_to(cr, s + std::cos(a) * r * 0.9, t + std::sin(a) * r * 0.9);
    }
  });
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Angles grow against the clock, hence the minus. Frame 0 shows three o'clock and frame 4 half
  // past three: the long hand goes round once in a loop, while the short one moves a twelfth of a
  // turn and then starts again at three.
  double am = kPi / 2 - 2 * kPi * frame / kFrames;
  double ah = kPi / 2 - 2 * kPi * (3 + frame / static_cast<double>(kFrames)) / 12;
  f.Apply(cr, [&] {
    cairo_move_to(cr, s, t);
    cairo_line_to(cr, s + std::cos(am) * r * 0.8, t + std::sin(am) * r * 0.8);
    cairo_move_to(cr, s, t);
    cairo_line_to(cr, s + std::cos(ah) * r * 0.5, t + std::sin(ah) * r * 0.5);
  });
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Clocktower(const B& b) {
  cairo_t* cr = b.cr;
  double s = std::min(b.U, b.V);
  // w is half the tower's width, so a wall is 2 * w wide and a distance of w along it is its
  // middle. That is where the door, the window, the dials and the belfry openings are placed.
  double w = 0.3 * s + 0.05;
  double h = 2.2 + 0.5 * (s - 1);
  Rgb wall = Hex(0xf0dcc0);
  Plinth(cr, b.U, b.V);
  DrawSolid(cr, Box(-w - 0.06, w + 0.06, -w - 0.06, w + 0.06, 0.08, 0.3, pal::kStone, Light(pal::kStone, 0.1)));
  DrawSolid(cr, Box(-w, w, -w, w, 0.3, h, wall, wall));
  Face L = LeftFace(w, -w, 0.3), R = RightFace(-w, -w, 0.3);
  Door(cr, R, w, 0.22, 0.45, pal::kWoodDark);
  Window(cr, L, w, 0.55, 0.16, 0.24, b.f % 4 != 1);
  ClockFace(cr, L, w, h - 0.6, 0.22 * s + 0.02, b.f);
  ClockFace(cr, R, w, h - 0.6, 0.22 * s + 0.02, b.f);
  // The belfry with its swinging bell.
  DrawSolid(cr, Box(-w - 0.04, w + 0.04, -w - 0.04, w + 0.04, h, h + 0.06, pal::kStone, Light(pal::kStone, 0.1)));
  Face BL = LeftFace(w, -w, h + 0.06), BR = RightFace(-w, -w, h + 0.06);
  DrawSolid(cr, Box(-w, w, -w, w, h + 0.06, h + 0.5, wall, wall));
  ArchPath(cr, BL, w, w * 1.1, 0.38, 0.03);
  Fill(cr, Hex(0x3a3150), 1.3);
  // The bell hangs from this point near the top of the left opening. Its outline starts at 0 and
  // reaches down to 22, so the rotation swings it from its upper end.
  P2 bell = BL.At(w, 0.36);
  double swing = 0.35 * std::sin(b.Phase());
  cairo_save(cr);
  cairo_translate(cr, bell.x, bell.y);
  cairo_rotate(cr, swing);
  cairo_move_to(cr, -9, 22);
  cairo_curve_to(cr, -9, 4, -6, 0, 0, 0);
  cairo_curve_to(cr, 6, 0, 9, 4, 9, 22);
  cairo_close_path(cr);
  Fill(cr, pal::kGold, 1.5);
  cairo_restore(cr);
  ArchPath(cr, BR, w, w * 1.1, 0.38, 0.03);
  Fill(cr, Hex(0x3a3150), 1.3);
  // Drawn after the belfry, whose walls end at h + 0.5, where the roof begins; the spire and star
  // then start from the roof's tip.
  DrawSolid(cr, Hip(-w - 0.1, w + 0.1, -w - 0.1, w + 0.1, h + 0.5, h + 1.2, 1.0, pal::kRoofPurple));
  P2 tip = Project(0, 0, h + 1.2);
  cairo_move_to(cr, tip.x, tip.y);
  cairo_line_to(cr, tip.x, tip.y - 26);
  InkedStroke(cr, pal::kGold, 2.4, 1.0);
  StarPath(cr, tip.x, tip.y - 28, 7, 3, 5);
  Fill(cr, pal::kGold, 1.3);
}

// --- ruins ----------------------------------------------------------------------

void Ruin(cairo_t* cr, double U, double V, int f, uint64_t seed) {
  // The same seed on each frame gives the same rubble, and f moves only the weeds, the hammer and
  // the flag. The values are drawn in sequence, so an extra draw from rng changes the look of all
  // that follows it.
  Rng rng(seed);
  GroundShadow(cr, U, V, 0.2);
  // Bare earth under the rubble.
  DiamondPath(cr, U, V, 0.08);
  SetColor(cr, Hex(0xc9a57f));
  cairo_fill(cr);
  for (int i = 0; i < 10 * U * V; ++i) {
    P2 p = Project(rng.Uniform(-U / 2 + 0.15, U / 2 - 0.15), rng.Uniform(-V / 2 + 0.15, V / 2 - 0.15), 0);
    EllipsePath(cr, p.x, p.y, rng.Uniform(2, 5), rng.Uniform(1.2, 2.6));
    SetColor(cr, Hex(0xa8845f), 0.8);
    cairo_fill(cr);
  }
  // Broken walls along the back edges, stubs at the front.
  double u0 = -U / 2 + 0.2, u1 = U / 2 - 0.2, v0 = -V / 2 + 0.2, v1 = V / 2 - 0.2;
  Rgb stone = Hex(0xc4bcc8);
  int segs = static_cast<int>(U * 3);
  for (int i = 0; i < segs; ++i) {
    double a = u1 - (u1 - u0) * i / segs, c = u1 - (u1 - u0) * (i + 1) / segs;
    // Every third piece of wall is cut to 0.4 of its height, so 0.15 to 0.7 becomes 0.06 to 0.28
    // and the wall looks broken through.
    double hgt = rng.Uniform(0.15, 0.7) * (i % 3 == 2 ? 0.4 : 1);
    DrawSolid(cr, Box(c, a, v1 - 0.14, v1, 0, hgt, stone, Light(stone, 0.1)));
  }
  segs = static_cast<int>(V * 3);
  for (int i = 0; i < segs; ++i) {
    double a = v0 + (v1 - v0) * i / segs, c = v0 + (v1 - v0) * (i + 1) / segs;
    // Along this side every second piece is halved, which makes the two walls differ in rhythm.
    double hgt = rng.Uniform(0.1, 0.55) * (i % 2 ? 0.5 : 1);
    DrawSolid(cr, Box(u1 - 0.14, u1, a, c, 0, hgt, stone, Light(stone, 0.1)));
  }
  // A fallen beam and scattered stones.
  DrawSolid(cr, Box(u0 + 0.1, u0 + 0.22, v0 + 0.1, v1 - 0.2, 0, 0.1, pal::kWood, Light(pal::kWood, 0.1)));
  for (int i = 0; i < 5 * U * V + 3; ++i) {
    double u = rng.Uniform(u0, u1), v = rng.Uniform(v0, v1);
    double r = rng.Uniform(0.05, 0.12);
    // The number of stones grows with the area: 8 on one cell, 48 on 3 x 3.
    DrawSolid(cr, Round(u, v, r, r * 0.6, 0, r * 0.9, 5, stone, Light(stone, 0.15)));
  }
  // Weeds that sway.
  for (int i = 0; i < 3 * U * V + 2; ++i) {
    P2 p = Project(rng.Uniform(u0, u1), rng.Uniform(v0, v1), 0);
    // The 6 has to match the frame count that AddBuildingJobs gives the ruins, or the loop would
    // jump; the hammer and the flag use it as well. Adding i keeps the weeds out of step.
    double sway = 2.5 * std::sin(2 * kPi * f / 6 + i);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, p.x + k * 3, p.y);
      // The three blades of a tuft keep their roots; only the upper control point and the tip take
      // the sway.
      cairo_curve_to(cr, p.x + k * 4, p.y - 6, p.x + k * 6 + sway, p.y - 10, p.x + k * 7 + sway, p.y - 14);
    }
    SetColor(cr, pal::kLeafDark);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // A wooden sign with a hammer, and a little flag that flutters.
  P2 post = Project(u0 - 0.02, (v0 + v1) / 2 - 0.1, 0);
  cairo_move_to(cr, post.x, post.y);
  cairo_line_to(cr, post.x, post.y - 48);
  InkedStroke(cr, pal::kWoodDark, 4, 1.4);
  RoundRectPath(cr, post.x - 20, post.y - 52, 40, 24, 4);
  Fill(cr, pal::kWood, 1.8);
  cairo_save(cr);
  cairo_translate(cr, post.x, post.y - 40);
  cairo_rotate(cr, -0.6 + 0.25 * std::sin(2 * kPi * f / 6));
  cairo_rectangle(cr, -1.5, -2, 3, 14);
  Fill(cr, pal::kWoodDark, 1.0);
  cairo_rectangle(cr, -7, -6, 14, 6);
  Fill(cr, Hex(0x9aa0b5), 1.2);
  cairo_restore(cr);
  double w = std::sin(2 * kPi * f / 6);
  cairo_move_to(cr, post.x + 1, post.y - 70);
  cairo_line_to(cr, post.x + 1, post.y - 50);
  SetColor(cr, pal::kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, post.x + 1, post.y - 70);
  // The edge at the staff is fixed and only the free side follows w, so the flag does not come
  // loose.
  cairo_curve_to(cr, post.x + 8, post.y - 72 + 2 * w, post.x + 12, post.y - 66 - 2 * w, post.x + 18, post.y - 64 + w);
  cairo_line_to(cr, post.x + 1, post.y - 58);
  cairo_close_path(cr);
  Fill(cr, pal::kRed, 1.2);
}

using BuildFn = void (*)(const B&);
const std::map<std::string, BuildFn>& Builders() {
  // Built on the first call and only read afterwards. The language lets one thread initialise a
  // static local while others wait, which matters because the jobs run on several threads.
  static const std::map<std::string, BuildFn> m = {
      {"fishery", Fishery},       {"bakery", Bakery},   {"windmill", Windmill},     {"goldmine", Goldmine},
      {"greenhouse", Greenhouse}, {"cafe", Cafe},       {"lighthouse", Lighthouse}, {"workshop", Workshop},
      {"bathhouse", Bathhouse},   {"library", Library}, {"clocktower", Clocktower}};
  return m;
}

// The icon's height in pixels puts the ready bubble just over the roof: the
// bubble sits at (icon height x 0.01 - 5) world units above the picture.
double IconFactor(const Draw& draw) {
  cairo_surface_t* rec;
  Extents box = Record(draw, &rec);
  // Only the bounds of the drawing are needed here, so the recorded surface is released at once.
  cairo_surface_destroy(rec);
  double top = -box.y0 / kPixelsPerUnit;
  // Solves the formula above for a bubble 0.7 above the picture's top. With a top at 2 units the
  // wanted height is 770 pixels, and 7.7 - 5 = 2.7.
  double want = 100.0 * (top + 5.7);
  // Turns the wanted height into a factor for the drawing as it is; the lower limit of 1 prevents
  // a division by zero when nothing was drawn.
  return want / std::max(1.0, box.y1 - box.y0);
}

}  // namespace

void AddBuildingJobs(const Tables& tables, std::vector<Job>& jobs) {
  for (const BuildingRow& row : tables.buildings) {
    // The row is captured by value, since the job runs after this loop has ended.
    jobs.push_back({"building/" + std::to_string(row.id), [row](Studio& st) {
                      auto it = Builders().find(row.art);
                      if (it == Builders().end()) {
                        // An art name without a function is noticed when the job runs, not when it
                        // is added, and ends that job with the id and the name in the message.
                        throw std::runtime_error("building " + std::to_string(row.id) + ": unknown Art \"" + row.art +
                                                 "\"");
                      }
                      BuildFn fn = it->second;
                      // A size of 0 or less in the table is treated as one cell, as it is again
                      // when the ruins are sized below.
                      double U = std::max(1, row.sizeX), V = std::max(1, row.sizeY);
                      std::string id = std::to_string(row.id);
                      st.Set("Sprites/Buildings/" + id, kFrames, [&](cairo_t* cr, int f) { fn({cr, U, V, f}); });
                      Draw first = [&](cairo_t* cr) { fn({cr, U, V, 0}); };
                      // The icon is the still picture of frame 0, scaled by the factor measured
                      // from that same drawing.
                      st.Scaled("Sprites/BuildingIcons/" + id, IconFactor(first), first);
                    }});
  }
  // Ruins by footprint class; each takes the most common size of its class.
  struct Kind {
    const char* name;
    int sx, sy;
  };
  std::map<std::string, std::map<std::pair<int, int>, int>> seen;
  for (const BuildingRow& row : tables.buildings) {
    int sx = std::max(1, row.sizeX), sy = std::max(1, row.sizeY);
    // The class depends on sizeX first: 1 x 2 is Small, 2 x 1 is TwoOne, 2 x 3 is Middle, and 3 or
    // more along X is Big.
    std::string k = sx == 1 ? "Small" : sx == 2 ? (sy == 1 ? "TwoOne" : "Middle") : "Big";
    seen[k][{sx, sy}]++;
  }
  for (Kind k : {Kind{"Small", 1, 1}, Kind{"Middle", 2, 2}, Kind{"Big", 3, 3}, Kind{"TwoOne", 2, 1}}) {
    // Indexing creates an empty entry for a class without buildings; the loop then finds nothing
    // and the size given in the list above stays.
    auto& sizes = seen[k.name];
    int best = 0;
    for (auto& [size, count] : sizes) {
      // Only a larger count replaces the choice. The map is sorted by size, so on a tie the
      // smaller one wins: with two buildings each of 2 x 2 and 2 x 3, it is 2 x 2.
      if (count > best) {
        best = count;
        k.sx = size.first;
        k.sy = size.second;
      }
    }
    jobs.push_back({std::string("wreck/") + k.name, [k](Studio& st) {
                      st.Set(std::string("Sprites/Wrecks/") + k.name, 6,
                             [&](cairo_t* cr, int f) { Ruin(cr, k.sx, k.sy, f, HashText(k.name)); });
                    }});
  }
}

}  // namespace art
