// The cats: one parametric chibi cat drawn in many poses. A pose places the
// torso, head, legs and tail; the look (from the cat table) colours the coat,
// its pattern, the eyes and the accessory; the grade adds glow and sparkle.

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "Art.h"

namespace art {

namespace {

// The pattern is read in two ways: TorsoPattern and HeadPattern paint markings from it, while
// BaseCoat, LegCoat, PawCoat, TailCoat and EarCoat pick flat colours. A new value needs an entry
// in the name table in MakeLook and a case in both painters; the colour functions otherwise fall
// back to the plain fur colour.
enum class Pattern { Solid, Tabby, Calico, Tuxedo, Pointed, Spotted, Bicolor, Tortie };
// Bell and Scarf sit at the neck and are drawn by Collar. The other accessories belong to the head
// and are drawn by HeadAccessory, with the glow of the Halo added by HeadAccessoryBack.
enum class Extra { None, Bow, Bell, Scarf, Flower, Glasses, Crown, Halo, Star };
// Closed, Happy and Squeeze are drawn as plain lines and ignore eyeOpen. Open and Wide share the
// full eye with iris and pupil, which eyeOpen can narrow down to a blink.
enum class Eyes { Open, Closed, Happy, Squeeze, Wide };
enum class Mouth { Smile, Open, Tongue, Small };

const Rgb kCatWhite = Hex(0xfbf5ec);
const Rgb kNosePink = Hex(0xf08a9a);
const Rgb kInnerEar = Hex(0xf7b3bf);
const Rgb kPadPink = Hex(0xf5a3b3);

struct Look {
  Rgb fur = Hex(0xf2a65a), fur2 = Hex(0xc46b2d), fur3 = Hex(0x4a3b3b), eyes = Hex(0x6ab04c);
  Pattern pattern = Pattern::Solid;
  Extra extra = Extra::None;
  // Runs from 0 to 4 and adds effects in steps: 2 gives sparkles in the eyes and a stronger blush,
  // 3 adds fluff, an aura and two orbiting sparkles, 4 adds the coat sheen, the ground ring and
  // two more sparkles.
  int grade = 0;
  uint64_t seed = 1;
  Rgb accent = pal::kRed;  // ribbon and scarf colour
  double earSize = 1.0;
  double tailLen = 1.0;
  bool fluffy = false;
  bool eyeLashes = false;
};

// Turns a table row into a Look. Colours, pattern and accessory come from the row's look text;
// accent, ear size, tail length, fluff and lashes come from a generator seeded by the row id, so
// the same id keeps the same traits from run to run.
Look MakeLook(const CatRow& row) {
  Look k;
  // For example, id 3 gives 3 * 7919 + 17 = 23774. Changing this formula changes the random traits
  // and the spot layout of the cats in the table.
  k.seed = static_cast<uint64_t>(row.id) * 7919u + 17;
  k.grade = std::clamp(row.grade, 0, 4);
  auto look = ParseLook(row.look);
  // A missing key and a value that does not parse as a colour both end in the fallback, so a
  // typing error in the table shows up as a default colour and not as a failure.
  auto colour = [&](const char* key, Rgb fallback) {
    auto it = look.find(key);
    if (it == look.end()) return fallback;
    return ParseHex(it->second).value_or(fallback);
  };
  k.fur = colour("fur", k.fur);
  // The fallback is a darker shade of the coat just read, so fur has to be set before this line.
  k.fur2 = colour("fur2", Shade(k.fur, 0.35));
  k.fur3 = colour("fur3", Hex(0x4a3b3b));
  k.eyes = colour("eyes", k.eyes);
  static const std::map<std::string, Pattern> patterns = {{"solid", Pattern::Solid},     {"tabby", Pattern::Tabby},
                                                          {"calico", Pattern::Calico},   {"tuxedo", Pattern::Tuxedo},
                                                          {"pointed", Pattern::Pointed}, {"spotted", Pattern::Spotted},
                                                          {"bicolor", Pattern::Bicolor}, {"tortie", Pattern::Tortie}};
  static const std::map<std::string, Extra> extras = {
      {"none", Extra::None},   {"bow", Extra::Bow},       {"bell", Extra::Bell},
      {"scarf", Extra::Scarf}, {"flower", Extra::Flower}, {"glasses", Extra::Glasses},
      {"crown", Extra::Crown}, {"halo", Extra::Halo},     {"star", Extra::Star}};
  // The lookup with [] inserts missing keys, which is why look cannot be const. A missing or
  // unknown name keeps the default: a Solid coat here, no accessory on the next line.
  if (auto it = patterns.find(look["pattern"]); it != patterns.end()) k.pattern = it->second;
  if (auto it = extras.find(look["extra"]); it != extras.end()) k.extra = it->second;
  // The order of the draws below is part of each cat's look: adding, removing or moving one
  // changes the traits after it. The extra accent draw, made when the accent's brightness is
  // within 0.08 of the coat's, shifts the later draws in the same way.
  Rng rng(k.seed);
  static const Rgb accents[] = {pal::kRed, pal::kPink, pal::kBlue, pal::kPurple, pal::kMint, pal::kOrange};
  k.accent = accents[rng.Int(0, 6)];
  // Keep the accent apart from the coat.
  if (std::fabs(Luma(k.accent) - Luma(k.fur)) < 0.08) k.accent = accents[(rng.Int(0, 6) + 3) % 6];
  k.earSize = rng.Uniform(0.9, 1.12);
  k.tailLen = rng.Uniform(0.9, 1.12);
  // The draw stands left of the || so it takes place for high grades too. With the operands
  // swapped, grades 3 and 4 would skip it and eyeLashes would come from a different number.
  k.fluffy = rng.Uniform(0, 1) < 0.4 || k.grade >= 3;
  k.eyeLashes = rng.Uniform(0, 1) < 0.35;
  return k;
}

// A leg is a thick line from the hip (hx, hy) to the foot (fx, fy), with w as its thickness. The
// poses fill it by position as {hx, hy, fx, fy, w, show, padUp}, so reordering the fields would
// silently scramble them.
struct Leg {
  double hx = 0, hy = 0, fx = 0, fy = 0;
  double w = 10;
  bool show = true;
  bool padUp = false;  // show the paw pads (a raised paw)
};

// Coordinates follow cairo: y grows downwards, the ground is y = 0, and heights are negative. The
// cat faces left, so its head has a negative x and its tail a positive one; mirror turns it round.
// The defaults already describe the standing body, to which Standing adds the legs.
struct Pose {
  // The torso is an ellipse with centre (bx, by), radii brx and bry, and angle ba in radians. The
  // centre is also the pivot for rot.
  double bx = 6, by = -26, brx = 28, bry = 16.5, ba = 0;
  bool haunch = false;
  // Centre and radius of the haunch, a second rounded part painted over the torso; they matter
  // when haunch is set.
  double hx = 16, hy = -15, hr = 17;
  Leg farFront, farBack, nearFront, nearBack;
  Leg raised;  // a paw held up in front of everything
  double headX = -24, headY = -50, headR = 24, headTilt = 0;
  // Which way the face is turned, negative for left. It slides the eyes, nose and mouth across the
  // head, and the ears by less, which makes a flat head seem to turn.
  double look = -0.55;
  Eyes eyes = Eyes::Open;
  double eyeOpen = 1.0;
  Mouth mouth = Mouth::Smile;
  double mouthOpen = 0;
  double earBack = 0;    // ears folding back, 0..1
  double earTwitch = 0;  // one ear flicks
  // The four control points of one cubic curve: t0 is the root at the body, t3 the tip, and t1 and
  // t2 bend it. The root has to follow the body when a pose moves it, or the tail comes loose.
  double t0x = 32, t0y = -32, t1x = 47, t1y = -34, t2x = 53, t2y = -52, t3x = 44, t3y = -64;
  double tailW = 9;
  // Draws the tail after the torso and near legs, for poses where it curls round in front of the
  // feet.
  bool tailFront = false;
  bool bellyUp = false;
  double lift = 0;  // height above the ground (jumps)
  double shiftX = 0;
  double rot = 0;  // whole-body rotation around the body centre
  bool mirror = false;
  // Step of the drifting sleep letters; a negative value means none.
  int zzz = -1;
  // Filled in by whoever draws the pose, not by the pose functions. Halo, scarf, aura and sparkles
  // take their timing from these two. The default of 1 keeps the divisions by frames valid for a
  // single picture such as the icon.
  int frame = 0, frames = 1;
};

Pose Standing() {
  Pose p;
  // Near feet stand on y = 0, while the far ones end 2 units higher and are thinner, which sets
  // them back in depth.
  p.nearFront = {-12, -20, -12, 0, 12};
  p.farFront = {-3, -22, -3, -2, 10.5};
  p.nearBack = {20, -20, 20, 0, 12};
  p.farBack = {28, -22, 29, -2, 10.5};
  return p;
}

Pose Sitting() {
  Pose p;
  // The torso becomes a narrow upright ellipse leaning by -0.3 radians, and the haunch fills out
  // the lower back. The hidden far back leg would lie behind it.
  p.bx = 9;
  p.by = -29;
  p.brx = 17;
  p.bry = 23;
  p.ba = -0.3;
  p.haunch = true;
  p.hx = 15;
  p.hy = -15;
  p.hr = 16.5;
  p.nearFront = {-5, -30, -7, 0, 10};
  p.farFront = {2, -32, 2, -2, 9};
  p.nearBack = {6, -6, 1, -1, 9};
  p.farBack.show = false;
  p.headX = -7;
  p.headY = -63;
  // The tail starts behind the haunch at x = 27, dips just below the ground line and ends at x =
  // -20 in front of the paws, hence tailFront.
  p.t0x = 27;
  p.t0y = -8;
  p.t1x = 40;
  p.t1y = 2;
  p.t2x = 6;
  p.t2y = 5;
  p.t3x = -20;
  p.t3y = -1;
  p.tailFront = true;
  return p;
}

Pose Lying() {
  Pose p;
  p.bx = 5;
  p.by = -15;
  p.brx = 32;
  p.bry = 15;
  // The front feet reach 16 units ahead of their hips, so the forelegs lie along the ground in
  // front of the chest.
  p.nearFront = {-18, -10, -34, -3, 9.5};
  p.farFront = {-12, -12, -28, -6, 8.5};
  p.nearBack = {24, -10, 24, -1, 9.5};
  p.farBack.show = false;
  p.headX = -28;
  p.headY = -25;
  p.headR = 23;
  p.t0x = 35;
  p.t0y = -10;
  p.t1x = 46;
  p.t1y = 0;
  p.t2x = 10;
  p.t2y = 4;
  p.t3x = -14;
  p.t3y = 0;
  p.tailFront = true;
  return p;
}

// A sine that runs through one full turn in n frames, so frame n would equal frame 0 and the loop
// closes without a jump. With n = 8, frame 2 gives 1 and frame 6 gives -1. The product is already
// a double before the division, so f / n is not cut to an integer.
double Wave(int f, int n, double phase = 0) { return std::sin(2 * kPi * f / n + phase); }
// 0 -> 1 -> 0 over the loop, eased.
double Bump(int f, int n) { return 0.5 - 0.5 * std::cos(2 * kPi * f / n); }

// --- coat colours by part -------------------------------------------------

Rgb BaseCoat(const Look& k) {
  // The calico is a white cat with coloured patches, so its fur colour arrives later, from the
  // pattern painters.
  if (k.pattern == Pattern::Calico) return kCatWhite;
  return k.fur;
}

Rgb LegCoat(const Look& k, bool far) {
  Rgb c = k.fur;
  if (k.pattern == Pattern::Calico || k.pattern == Pattern::Bicolor) c = kCatWhite;
  if (k.pattern == Pattern::Pointed) c = Mix(k.fur, k.fur2, 0.6);
  // Far legs are darkened so they read as lying behind the near ones of the same colour.
  return far ? Shade(c, 0.2) : c;
}

Rgb PawCoat(const Look& k, bool far) {
  // Asks for the near colour on purpose: the far shade is applied once at the end, and passing far
  // on here would darken the paw twice.
  Rgb c = LegCoat(k, false);
  if (k.pattern == Pattern::Tuxedo) c = kCatWhite;
  if (k.pattern == Pattern::Pointed) c = k.fur2;
  return far ? Shade(c, 0.2) : c;
}

Rgb TailCoat(const Look& k) {
  if (k.pattern == Pattern::Pointed) return k.fur2;
  if (k.pattern == Pattern::Calico) return k.fur;
  return k.fur;
}

// --- parts ------------------------------------------------------------------

void Blob(cairo_t* cr, Rng& rng, double x, double y, double r, int points = 7) {
  // Sets points around a circle, each at 0.7 to 1.15 times r, squeezed to 85% in height. It takes
  // one random number per point, so changing the point count also moves whatever is drawn from the
  // same generator afterwards. The path is left for the caller to fill.
  std::vector<double> xy;
  for (int i = 0; i < points; ++i) {
    double a = 2 * kPi * i / points;
    double rr = r * rng.Uniform(0.7, 1.15);
    xy.push_back(x + rr * std::cos(a));
    xy.push_back(y + rr * std::sin(a) * 0.85);
  }
  BlobPath(cr, xy.data(), points);
}

// Works in coordinates centred on the part and scaled by its radii, so the markings stretch with
// the body as it breathes. It relies on the clip set by PaintPart, since several shapes run past
// the edge.
void TorsoPattern(cairo_t* cr, const Look& k, double rx, double ry, bool bellyUp) {
  // The generator starts afresh from the cat's seed on each call, so spots and patches stay in
  // place from frame to frame instead of flickering.
  Rng rng(k.seed * 3 + 1);
  // Multiplying y by belly points to the underside and by -belly to the back. With bellyUp the
  // sign flips, and pale belly and stripes change sides together.
  double belly = bellyUp ? -1 : 1;
  switch (k.pattern) {
    case Pattern::Solid:
      EllipsePath(cr, 0, belly * ry * 0.85, rx * 0.7, ry * 0.5);
      SetColor(cr, Light(k.fur, 0.22));
      cairo_fill(cr);
      break;
    case Pattern::Tabby: {
      EllipsePath(cr, 0, belly * ry * 0.85, rx * 0.72, ry * 0.5);
      SetColor(cr, Light(k.fur, 0.3));
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i) {
        // Five stripes at even steps across the body: with rx = 28 they stand at about -17.4,
        // -8.7, 0, 8.7 and 17.4.
        double x = -rx * 0.62 + i * rx * 0.31;
        // Starts 3 units outside the outline so the clip cuts the round cap and the stripe seems
        // to come over the back.
        cairo_move_to(cr, x - 2, -belly * (ry + 3));
        cairo_curve_to(cr, x + 3, -belly * ry * 0.4, x - 3, -belly * ry * 0.05, x + 1, belly * ry * 0.28);
        SetColor(cr, k.fur2, 0.9);
        cairo_set_line_width(cr, 4.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
      break;
    }
    case Pattern::Spotted:
      EllipsePath(cr, 0, belly * ry * 0.85, rx * 0.7, ry * 0.5);
      SetColor(cr, Light(k.fur, 0.3));
      cairo_fill(cr);
      for (int i = 0; i < 8; ++i) {
        double x = rng.Uniform(-rx * 0.8, rx * 0.8);
        double y = -belly * rng.Uniform(-ry * 0.1, ry * 0.85);
        EllipsePath(cr, x, y, rng.Uniform(2.8, 4.6), rng.Uniform(2.4, 3.8));
        SetColor(cr, k.fur2);
        cairo_fill(cr);
      }
      break;
    case Pattern::Calico:
      Blob(cr, rng, rx * 0.35, -belly * ry * 0.45, rx * 0.5);
      SetColor(cr, k.fur);
      cairo_fill(cr);
      Blob(cr, rng, -rx * 0.4, -belly * ry * 0.6, rx * 0.34);
      SetColor(cr, k.fur3);
      cairo_fill(cr);
      Blob(cr, rng, rx * 0.85, -belly * ry * 0.05, rx * 0.22);
      SetColor(cr, k.fur3);
      cairo_fill(cr);
      break;
    case Pattern::Tortie:
      for (int i = 0; i < 12; ++i) {
        Blob(cr, rng, rng.Uniform(-rx, rx), rng.Uniform(-ry, ry * 0.7) * -belly, rng.Uniform(4, 8), 6);
        SetColor(cr, i % 2 ? k.fur2 : k.fur3, 0.95);
        cairo_fill(cr);
      }
      break;
    case Pattern::Tuxedo:
      EllipsePath(cr, -rx * 0.2, belly * ry * 0.8, rx * 0.72, ry * 0.55);
      SetColor(cr, kCatWhite);
      cairo_fill(cr);
      // The second ellipse is the chest, at the front end on the left. It is filled with the white
      // still set from the belly.
      EllipsePath(cr, -rx * 0.82, belly * ry * 0.15, ry * 0.55, ry * 0.7);
      cairo_fill(cr);
      break;
    case Pattern::Bicolor:
      EllipsePath(cr, 0, belly * ry * 1.0, rx * 1.1, ry * 0.72);
      SetColor(cr, kCatWhite);
      cairo_fill(cr);
      Blob(cr, rng, rx * 0.3, -belly * ry * 0.2, rx * 0.2, 6);
      SetColor(cr, kCatWhite);
      cairo_fill(cr);
      break;
    case Pattern::Pointed: {
      // The colour gathers towards the right, which is the rear of the body. The paint call fills
      // the whole clip region, so without PaintPart's clip it would flood the picture.
      cairo_pattern_t* g = cairo_pattern_create_linear(-rx, 0, rx, 0);
      cairo_pattern_add_color_stop_rgba(g, 0, k.fur2.r, k.fur2.g, k.fur2.b, 0.0);
      cairo_pattern_add_color_stop_rgba(g, 0.55, k.fur2.r, k.fur2.g, k.fur2.b, 0.05);
      cairo_pattern_add_color_stop_rgba(g, 1, k.fur2.r, k.fur2.g, k.fur2.b, 0.55);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      break;
    }
  }
}

// Paints a closed part: base coat with gentle shading, its pattern, outline.
template <typename PathFn, typename PatternFn>
void PaintPart(cairo_t* cr, const Look& k, Rgb base, double top, double bottom, PathFn path, PatternFn pattern) {
  // The path function runs twice because the fill uses up the path, and the pattern then builds
  // paths of its own. It therefore has to start a fresh path and give the same shape both times.
  path();
  cairo_save(cr);
  // Holds pattern, shading and sheen inside the part, which lets the pattern functions draw over
  // the edge freely.
  cairo_clip_preserve(cr);
  SetColor(cr, base);
  cairo_fill(cr);
  pattern();
  // Shading over pattern and coat alike: light from above, soft underside.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.92, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, pal::kShadow.r, pal::kShadow.g, pal::kShadow.b, 0.22);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (k.grade >= 4) {
    // A slow golden sheen on the rarest coats.
    cairo_pattern_t* s = cairo_pattern_create_linear(top, top, bottom, bottom);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 0.9, 0.5, 0.0);
    cairo_pattern_add_color_stop_rgba(s, 0.5, 1, 0.92, 0.55, 0.16);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 0.9, 0.5, 0.0);
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
  }
  // Drops the clip before the outline is stroked; with it still in force the outer half of the
  // line would be cut off. The outline comes last so that no marking covers it.
  cairo_restore(cr);
  path();
  SetColor(cr, Ink(base));
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);
  (void)k;
}

// Draws one leg as a thick line with a paw ellipse at its end. The line stops 0.3 w short of the
// foot point so its round end stays within the paw.
void DrawLeg(cairo_t* cr, const Look& k, const Leg& l, bool far) {
  if (!l.show) return;
  Rgb leg = LegCoat(k, far);
  Rgb paw = PawCoat(k, far);
  cairo_move_to(cr, l.hx, l.hy);
  cairo_line_to(cr, l.fx, l.fy - l.w * 0.3);
  InkedStroke(cr, leg, l.w);
  if (k.pattern == Pattern::Tuxedo || k.pattern == Pattern::Pointed) {
    // Socks: the lower half of the leg takes the paw's colour.
    double mx = l.hx + (l.fx - l.hx) * 0.55, my = l.hy + (l.fy - l.hy) * 0.55;
    // The sock starts 55% of the way down: for a leg from y = -20 to 0 that is y = -9.
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, l.fx, l.fy - l.w * 0.3);
    SetColor(cr, paw);
    cairo_set_line_width(cr, l.w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  double dx = l.fx - l.hx, dy = l.fy - l.hy;
  // The angle of the leg measured from straight down, so a vertical leg gives 0 and a level paw.
  // In the rotated frame below, positive y points along the leg away from the hip.
  double a = std::atan2(dy, dx) - kPi / 2;
  cairo_save(cr);
  cairo_translate(cr, l.fx, l.fy - l.w * 0.25);
  cairo_rotate(cr, a);
  EllipsePath(cr, 0, 0, l.w * 0.66, l.w * 0.45);
  FillOutline(cr, paw, 1.8);
  if (l.padUp) {
    EllipsePath(cr, 0, 0.6, l.w * 0.3, l.w * 0.22);
    SetColor(cr, kPadPink);
    cairo_fill(cr);
    for (int i = -1; i <= 1; ++i) {
      EllipsePath(cr, i * l.w * 0.28, -l.w * 0.22, 1.2, 1.2);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// De Casteljau split of a cubic: the part from t0 to 1.
void TailTip(cairo_t* cr, const Pose& p, double t0) {
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  // The a, b and c points lie on the three sides of the control polygon, d and e between those,
  // and f on the curve itself. The remaining piece then has the control points f, e, c and t3.
  double ax = lerp(p.t0x, p.t1x, t0), ay = lerp(p.t0y, p.t1y, t0);
  double bx = lerp(p.t1x, p.t2x, t0), by = lerp(p.t1y, p.t2y, t0);
  double cx = lerp(p.t2x, p.t3x, t0), cy = lerp(p.t2y, p.t3y, t0);
  double dx = lerp(ax, bx, t0), dy = lerp(ay, by, t0);
  double ex = lerp(bx, cx, t0), ey = lerp(by, cy, t0);
  double fx = lerp(dx, ex, t0), fy = lerp(dy, ey, t0);
  cairo_move_to(cr, fx, fy);
  cairo_curve_to(cr, ex, ey, cx, cy, p.t3x, p.t3y);
}

void DrawTail(cairo_t* cr, const Look& k, const Pose& p) {
  auto path = [&] {
    cairo_move_to(cr, p.t0x, p.t0y);
    cairo_curve_to(cr, p.t1x, p.t1y, p.t2x, p.t2y, p.t3x, p.t3y);
  };
  Rgb c = TailCoat(k);
  double w = p.tailW * (k.fluffy ? 1.15 : 1.0);
  path();
  InkedStroke(cr, c, w);
  // Round caps would extend the 3.5 unit dashes by half the tail width at both ends and close the
  // 5 unit gaps, leaving no rings.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (k.pattern == Pattern::Tabby || k.pattern == Pattern::Tortie) {
    path();
    double dash[] = {3.5, 5.0};
    // The offset of 2 starts inside a dash, so the first ring at the root is 1.5 units long.
    cairo_set_dash(cr, dash, 2, 2);
    SetColor(cr, k.pattern == Pattern::Tortie ? k.fur3 : k.fur2);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    // The dash pattern stays in the cairo context until it is changed, so without this reset the
    // strokes that follow would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  Rgb tip = c;
  bool hasTip = false;
  if (k.pattern == Pattern::Tuxedo || k.pattern == Pattern::Bicolor) tip = kCatWhite, hasTip = true;
  if (k.pattern == Pattern::Calico) tip = k.fur3, hasTip = true;
  if (k.pattern == Pattern::Spotted || k.pattern == Pattern::Pointed) tip = Shade(k.fur2, 0.15), hasTip = true;
  if (hasTip) {
    // Recolours the last 22% of the curve's parameter range, at full tail width and on top of the
    // base colour.
    TailTip(cr, p, 0.78);
    SetColor(cr, tip);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }
  // A soft highlight along the top of the tail.
  path();
  SetColor(cr, pal::kWarmLight, 0.18);
  cairo_set_line_width(cr, w * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void DrawEar(cairo_t* cr, const Look& k, const Pose& p, bool left, Rgb coat) {
  double r = p.headR;
  double side = left ? -1 : 1;
  double size = k.earSize;
  double fold = p.earBack;
  // The twitch goes to the right ear in the unmirrored picture; the left one stays still.
  double twitch = left ? 0 : p.earTwitch;
  // The ears move by 0.12 of the head radius where the face moves by 0.28. With look = -0.55 and r
  // = 24 that is about -1.6 against -3.7, and the difference gives the turned look.
  double f = p.look * r * 0.12;
  cairo_save(cr);
  cairo_translate(cr, side * r * 0.55 + f, -r * 0.62);
  // Both ears lean outwards by 0.32 radians, and folding adds up to 0.5 more. The next line also
  // shortens a folded ear by up to 35%.
  cairo_rotate(cr, side * (0.32 + fold * 0.5) + twitch);
  double h = r * 0.62 * size * (1 - fold * 0.35);
  double w = r * 0.42 * size;
  // Builds the ear at scale s around its base, so the same shape serves for the outer ear and, at
  // 0.58, the pink inside.
  auto earPath = [&](double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, -w * s, 2);
    cairo_curve_to(cr, -w * s * 0.7, -h * s * 0.5, -w * 0.2 * s, -h * s, 0, -h * s);
    cairo_curve_to(cr, w * 0.2 * s, -h * s, w * s * 0.7, -h * s * 0.5, w * s, 2);
    cairo_close_path(cr);
  };
  earPath(1);
  FillOutline(cr, coat);
  earPath(0.58);
  cairo_save(cr);
  cairo_translate(cr, 0, 0);
  SetColor(cr, Mix(kInnerEar, coat, 0.15));
  cairo_fill(cr);
  cairo_restore(cr);
  if (k.fluffy) {
    // Little tufts inside the ear.
    cairo_move_to(cr, -w * 0.25, -h * 0.1);
    cairo_line_to(cr, -w * 0.05, -h * 0.55);
    cairo_move_to(cr, w * 0.2, -h * 0.1);
    cairo_line_to(cr, w * 0.05, -h * 0.5);
    SetColor(cr, kCatWhite, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Coordinates are centred on the head. Markings placed from fx move with the face when it turns,
// while the cheek stripes and the calico and tortie patches stay fixed to the skull.
void HeadPattern(cairo_t* cr, const Look& k, double r, double fx) {
  Rng rng(k.seed * 5 + 2);
  switch (k.pattern) {
    case Pattern::Solid: break;
    case Pattern::Tabby:
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, fx + i * r * 0.2, -r * 0.98);
        cairo_line_to(cr, fx + i * r * 0.14, -r * (i == 0 ? 0.52 : 0.62));
      }
      for (int s = -1; s <= 1; s += 2) {
        for (int j = 0; j < 2; ++j) {
          cairo_move_to(cr, s * r * 1.1, r * (0.05 + j * 0.22));
          cairo_line_to(cr, s * r * 0.78, r * (0.0 + j * 0.2));
        }
      }
      // The seven stripes form one path and are stroked together. The forehead and cheek stripes
      // begin at or beyond the head's edge, where the clip trims them.
      SetColor(cr, k.fur2, 0.9);
      cairo_set_line_width(cr, 3.4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      break;
    case Pattern::Spotted:
      for (int i = 0; i < 3; ++i) {
        EllipsePath(cr, fx + (i - 1) * r * 0.3, -r * 0.68 + (i == 1 ? -2 : 0), 2.6, 2.2);
      }
      SetColor(cr, k.fur2);
      cairo_fill(cr);
      break;
    case Pattern::Calico:
      Blob(cr, rng, r * 0.55, -r * 0.45, r * 0.55);
      SetColor(cr, k.fur);
      cairo_fill(cr);
      Blob(cr, rng, -r * 0.7, -r * 0.55, r * 0.38);
      SetColor(cr, k.fur3);
      cairo_fill(cr);
      break;
    case Pattern::Tortie:
      Blob(cr, rng, -r * 0.55, -r * 0.2, r * 0.62);
      SetColor(cr, k.fur2);
      cairo_fill(cr);
      Blob(cr, rng, r * 0.6, -r * 0.6, r * 0.35);
      SetColor(cr, k.fur3);
      cairo_fill(cr);
      break;
    case Pattern::Tuxedo:
    case Pattern::Bicolor: {
      // Gives the bicolor a broader white muzzle, 0.775 r to either side of fx against 0.625 r for
      // the tuxedo. The shape after it is a narrow blaze rising between the eyes.
      double lower = k.pattern == Pattern::Bicolor ? 0.62 : 0.5;
      EllipsePath(cr, fx, r * 0.62, r * lower * 1.25, r * 0.5);
      SetColor(cr, kCatWhite);
      cairo_fill(cr);
      cairo_move_to(cr, fx - r * 0.28, r * 0.3);
      cairo_curve_to(cr, fx - r * 0.08, r * 0.0, fx - r * 0.05, -r * 0.5, fx, -r * 0.62);
      cairo_curve_to(cr, fx + r * 0.05, -r * 0.5, fx + r * 0.08, r * 0.0, fx + r * 0.28, r * 0.3);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case Pattern::Pointed: {
      cairo_pattern_t* g = cairo_pattern_create_radial(fx, r * 0.3, 0, fx, r * 0.3, r * 0.75);
      cairo_pattern_add_color_stop_rgba(g, 0, k.fur2.r, k.fur2.g, k.fur2.b, 0.95);
      cairo_pattern_add_color_stop_rgba(g, 0.6, k.fur2.r, k.fur2.g, k.fur2.b, 0.6);
      // The outermost stop is fully transparent, so the paint call leaves the coat beyond 0.75 r
      // untouched and the mask has no visible rim.
      cairo_pattern_add_color_stop_rgba(g, 1, k.fur2.r, k.fur2.g, k.fur2.b, 0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      break;
    }
  }
}

// Draws one eye at (x, y) in sizes taken from the head radius r. The line styles return early;
// Open and Wide go on to the blink check and then to iris, pupil and highlights.
void DrawEye(cairo_t* cr, const Look& k, const Pose& p, double x, double y, double r, bool left) {
  double rx = r * 0.2, ry = r * 0.25;
  Rgb ink = Hex(0x2b1d2a);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (p.eyes) {
    case Eyes::Closed:
      cairo_move_to(cr, x - rx * 1.1, y);
      cairo_curve_to(cr, x - rx * 0.4, y + ry * 0.7, x + rx * 0.4, y + ry * 0.7, x + rx * 1.1, y);
      SetColor(cr, ink);
      cairo_set_line_width(cr, 2.0);
      cairo_stroke(cr);
      return;
    case Eyes::Happy:
      cairo_move_to(cr, x - rx * 1.1, y + ry * 0.3);
      cairo_curve_to(cr, x - rx * 0.4, y - ry * 0.6, x + rx * 0.4, y - ry * 0.6, x + rx * 1.1, y + ry * 0.3);
      SetColor(cr, ink);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      return;
    case Eyes::Squeeze: {
      // Turns the chevron so that its point faces the nose on both sides: > for the left eye and <
      // for the right.
      double s = left ? 1 : -1;
      cairo_move_to(cr, x - s * rx, y - ry * 0.6);
      cairo_line_to(cr, x + s * rx * 0.9, y);
      cairo_line_to(cr, x - s * rx, y + ry * 0.6);
      SetColor(cr, ink);
      cairo_set_line_width(cr, 2.0);
      cairo_stroke(cr);
      return;
    }
    default: break;
  }
  double open = std::clamp(p.eyeOpen, 0.0, 1.0);
  // Below 0.3 the ellipse would be too thin to hold a pupil, so a short line stands in. The blinks
  // in Idle and Sit use this: 0.55 is a half closed eye, 0.1 the line.
  if (open < 0.3) {
    cairo_move_to(cr, x - rx, y + ry * 0.2);
    cairo_line_to(cr, x + rx, y + ry * 0.2);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    return;
  }
  double wide = p.eyes == Eyes::Wide ? 1.15 : 1.0;
  double ey = ry * open * wide;
  double ex = rx * wide;
  EllipsePath(cr, x, y, ex, ey);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ey, 0, y + ey);
  Rgb top = Shade(k.eyes, 0.35), bottom = Light(k.eyes, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, ink);
  cairo_set_line_width(cr, 1.7);
  cairo_stroke(cr);
  // The pupil moves a little further inside the eye in the direction of look, on top of the shift
  // of the whole face. The highlights are placed from px and move with it.
  double px = x + p.look * ex * 0.18;
  EllipsePath(cr, px, y + ey * 0.05, ex * (p.eyes == Eyes::Wide ? 0.62 : 0.5), ey * 0.72);
  SetColor(cr, ink);
  cairo_fill(cr);
  EllipsePath(cr, px - ex * 0.35, y - ey * 0.4, ex * 0.36, ex * 0.36);
  SetColor(cr, pal::kWhite);
  cairo_fill(cr);
  EllipsePath(cr, px + ex * 0.32, y + ey * 0.38, ex * 0.16, ex * 0.16);
  cairo_fill(cr);
  if (k.grade >= 2) {
    SparklePath(cr, px + ex * 0.2, y - ey * 0.1, ex * 0.28);
    SetColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
  }
  if (k.eyeLashes) {
    // Points the lash away from the nose.
    double s = left ? -1 : 1;
    cairo_move_to(cr, x + s * ex * 0.8, y - ey * 0.55);
    cairo_line_to(cr, x + s * ex * 1.35, y - ey * 0.95);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

void DrawFace(cairo_t* cr, const Look& k, const Pose& p, double r) {
  // The sideways shift of the face. DrawHead and HeadAccessory use the same 0.28 factor so that
  // muzzle, markings and glasses stay lined up with the eyes; change them together.
  double fx = p.look * r * 0.28;
  double eyeY = r * 0.02;
  double gap = r * 0.4;
  DrawEye(cr, k, p, fx - gap, eyeY, r, true);
  DrawEye(cr, k, p, fx + gap, eyeY, r, false);
  // Blush.
  for (int s = -1; s <= 1; s += 2) {
    EllipsePath(cr, fx + s * r * 0.62, r * 0.36, r * 0.16, r * 0.09);
    SetColor(cr, Hex(0xff8fa3), k.grade >= 2 ? 0.45 : 0.3);
    cairo_fill(cr);
  }
  // Nose and mouth.
  double ny = r * 0.3;
  cairo_move_to(cr, fx - 2.6, ny - 1.4);
  cairo_line_to(cr, fx + 2.6, ny - 1.4);
  cairo_line_to(cr, fx, ny + 1.6);
  cairo_close_path(cr);
  SetColor(cr, kNosePink);
  cairo_fill_preserve(cr);
  SetColor(cr, Ink(kNosePink));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  Rgb ink = Hex(0x3a2530);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A nearly closed mouth falls through to the line mouth, which avoids a flat ellipse. Yawn
  // depends on this, since its mouthOpen is 0 in the first frame.
  if (p.mouth == Mouth::Open && p.mouthOpen > 0.05) {
    double mh = r * 0.28 * p.mouthOpen, mw = r * 0.18 + r * 0.05 * p.mouthOpen;
    // Placing the centre at ny + 2.5 + mh keeps the upper lip fixed while the mouth grows
    // downwards. With r = 24 and mouthOpen = 1, mh is 6.72. The tongue ends at 1.9 mh and so stays
    // above the lower lip at 2 mh.
    EllipsePath(cr, fx, ny + 2.5 + mh, mw, mh);
    SetColor(cr, Hex(0x9c3b4f));
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    EllipsePath(cr, fx, ny + 2.5 + mh * 1.45, mw * 0.6, mh * 0.45);
    SetColor(cr, Hex(0xf27c8e));
    cairo_fill(cr);
  } else {
    double w = p.mouth == Mouth::Small ? 2.2 : 3.2;
    cairo_move_to(cr, fx, ny + 1.6);
    cairo_curve_to(cr, fx, ny + 4.2, fx - w, ny + 4.4, fx - w - 1, ny + 2.6);
    cairo_move_to(cr, fx, ny + 1.6);
    cairo_curve_to(cr, fx, ny + 4.2, fx + w, ny + 4.4, fx + w + 1, ny + 2.6);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (p.mouth == Mouth::Tongue) {
      EllipsePath(cr, fx, ny + 5.4, 2.3, 2.6);
      SetColor(cr, Hex(0xf27c8e));
      cairo_fill_preserve(cr);
      SetColor(cr, Ink(Hex(0xf27c8e)));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  }
  // Whiskers.
  for (int s = -1; s <= 1; s += 2) {
    for (int j = 0; j < 2; ++j) {
      double y = r * (0.34 + j * 0.12);
      cairo_move_to(cr, fx + s * r * 0.5, y);
      cairo_line_to(cr, fx + s * r * 1.15, y - r * 0.06 + j * r * 0.1);
    }
  }
  // Pale whiskers on a dark coat and dark ones on a light coat, so they stay visible.
  Rgb whisker = Luma(k.fur) < 0.35 ? Hex(0xe8e0e6) : Hex(0x6b5a66);
  SetColor(cr, whisker, 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

Rgb EarCoat(const Look& k, bool left) {
  switch (k.pattern) {
    case Pattern::Pointed: return k.fur2;
    case Pattern::Calico: return left ? k.fur3 : k.fur;
    case Pattern::Tortie: return left ? k.fur2 : k.fur;
    default: return k.fur;
  }
}

// A separate pass before the ears and head, so the glow lies behind them. Its bob uses the same
// formula as the ring in HeadAccessory, which keeps the two together.
void HeadAccessoryBack(cairo_t* cr, const Look& k, const Pose& p) {
  double r = p.headR;
  if (k.extra == Extra::Halo) {
    double bob = Wave(p.frame, p.frames) * 1.5;
    Glow(cr, 0, -r * 1.35 + bob, r * 0.9, r * 0.35, pal::kGold, 0.35);
  }
}

// Runs last inside DrawHead's transform, so positions are relative to the head centre and tilt
// with it.
void HeadAccessory(cairo_t* cr, const Look& k, const Pose& p) {
  double r = p.headR;
  double fx = p.look * r * 0.28;
  switch (k.extra) {
    case Extra::Bow: {
      cairo_save(cr);
      cairo_translate(cr, r * 0.55, -r * 0.72);
      cairo_rotate(cr, 0.35);
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 7, -8, s * 12, -4, s * 11, 1);
        cairo_curve_to(cr, s * 10, 6, s * 5, 5, 0, 0);
        FillOutline(cr, k.accent, 1.6);
      }
      EllipsePath(cr, 0, 0, 3, 3);
      FillOutline(cr, Light(k.accent, 0.25), 1.4);
      cairo_restore(cr);
      break;
    }
    case Extra::Flower: {
      cairo_save(cr);
      cairo_translate(cr, -r * 0.62, -r * 0.66);
      Rgb petal = Luma(k.accent) < 0.55 ? Light(k.accent, 0.3) : k.accent;
      for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 + 0.3;
        EllipsePath(cr, std::cos(a) * 4.2, std::sin(a) * 4.2, 3.6, 3.6);
      }
      FillOutline(cr, Light(petal, 0.3), 1.3);
      EllipsePath(cr, 0, 0, 2.6, 2.6);
      FillOutline(cr, pal::kYellow, 1.1);
      cairo_restore(cr);
      break;
    }
    case Extra::Glasses: {
      for (int s = -1; s <= 1; s += 2) {
        // Offset 0.4 r and height 0.02 r match the eye positions in DrawFace, which centres the
        // lenses on the eyes.
        EllipsePath(cr, fx + s * r * 0.4, r * 0.02, r * 0.27, r * 0.27);
        SetColor(cr, pal::kSky, 0.25);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x4a3550));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
      }
      // The bridge joins the inner rims, at 0.4 - 0.27 = 0.13 r from the middle. It is stroked
      // with the colour and width left over from the second lens.
      cairo_move_to(cr, fx - r * 0.13, r * 0.0);
      cairo_curve_to(cr, fx - r * 0.05, -r * 0.08, fx + r * 0.05, -r * 0.08, fx + r * 0.13, 0);
      cairo_stroke(cr);
      break;
    }
    case Extra::Crown: {
      cairo_save(cr);
      cairo_translate(cr, fx * 0.3, -r * 0.88);
      cairo_rotate(cr, -0.08);
      cairo_move_to(cr, -10, 2);
      cairo_line_to(cr, -11, -9);
      cairo_line_to(cr, -5, -3);
      cairo_line_to(cr, 0, -12);
      cairo_line_to(cr, 5, -3);
      cairo_line_to(cr, 11, -9);
      cairo_line_to(cr, 10, 2);
      cairo_close_path(cr);
      FillShaded(cr, pal::kGold, -12, 2, 1.6);
      EllipsePath(cr, 0, -2, 2, 2);
      SetColor(cr, pal::kRed);
      cairo_fill(cr);
      EllipsePath(cr, -6.5, -1, 1.5, 1.5);
      EllipsePath(cr, 6.5, -1, 1.5, 1.5);
      SetColor(cr, pal::kBlue);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    }
    case Extra::Halo: {
      double bob = Wave(p.frame, p.frames) * 1.5;
      EllipsePath(cr, 0, -r * 1.35 + bob, r * 0.6, r * 0.18);
      EllipsePath(cr, 0, -r * 1.35 + bob, r * 0.42, r * 0.09);
      // With the even-odd rule the inner ellipse becomes a hole, so the halo is a ring. The rule
      // stays in the context, so it is put back after the fill.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      FillOutline(cr, pal::kGold, 1.5);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      break;
    }
    case Extra::Star: {
      StarPath(cr, r * 0.6, -r * 0.7, 6.5, 2.9, 5, -kPi / 2 + 0.3);
      FillOutline(cr, pal::kYellow, 1.5);
      double tw = 0.5 + 0.5 * Wave(p.frame, p.frames);
      SparklePath(cr, r * 0.95, -r * 1.05, 2 + 2.5 * tw);
      SetColor(cr, pal::kWhite, 0.9);
      cairo_fill(cr);
      break;
    }
    default: break;
  }
}

// Moves to the head centre and tilts, then paints from back to front: halo glow, ears, head, face,
// accessory. The ears come before the head so that it covers their open bases.
void DrawHead(cairo_t* cr, const Look& k, const Pose& p) {
  double r = p.headR;
  cairo_save(cr);
  cairo_translate(cr, p.headX, p.headY);
  cairo_rotate(cr, p.headTilt);
  HeadAccessoryBack(cr, k, p);
  DrawEar(cr, k, p, true, EarCoat(k, true));
  DrawEar(cr, k, p, false, EarCoat(k, false));
  // The head is wider than tall: r = 24 gives half axes of 26.4 and 21.6.
  double rx = r * 1.1, ry = r * 0.9;
  auto path = [&] {
    cairo_new_path(cr);
    if (k.fluffy) {
      // Cheek fluff: small points along the lower sides.
      cairo_move_to(cr, -rx, 0);
      cairo_curve_to(cr, -rx, -ry * 0.6, -rx * 0.55, -ry, 0, -ry);
      cairo_curve_to(cr, rx * 0.55, -ry, rx, -ry * 0.6, rx, 0);
      cairo_line_to(cr, rx * 1.08, ry * 0.25);
      cairo_line_to(cr, rx * 0.92, ry * 0.35);
      cairo_line_to(cr, rx * 0.98, ry * 0.55);
      cairo_curve_to(cr, rx * 0.6, ry * 1.0, -rx * 0.6, ry * 1.0, -rx * 0.98, ry * 0.55);
      cairo_line_to(cr, -rx * 0.92, ry * 0.35);
      cairo_line_to(cr, -rx * 1.08, ry * 0.25);
      cairo_close_path(cr);
    } else {
      EllipsePath(cr, 0, 0, rx, ry);
    }
  };
  double fx = p.look * r * 0.28;
  PaintPart(cr, k, BaseCoat(k), -ry, ry, path, [&] {
    HeadPattern(cr, k, r, fx);
    // Muzzle.
    EllipsePath(cr, fx, r * 0.42, r * 0.4, r * 0.24);
    SetColor(cr, pal::kWhite, 0.16);
    cairo_fill(cr);
  });
  // Drawn after PaintPart has dropped its clip, which lets the whiskers reach past the head's
  // outline.
  DrawFace(cr, k, p, r);
  HeadAccessory(cr, k, p);
  cairo_restore(cr);
}

// Runs before DrawHead, so the head covers the upper edge of the band. The head's transform is not
// active here, so the attachment points are worked out by hand.
void Collar(cairo_t* cr, const Look& k, const Pose& p) {
  if (k.extra != Extra::Bell && k.extra != Extra::Scarf) return;
  double r = p.headR;
  double c = std::cos(p.headTilt), s = std::sin(p.headTilt);
  // Maps a point given relative to the head into body coordinates, with the same rotation and
  // shift that DrawHead sets up. If one changes, the other must follow or the collar leaves the
  // chin.
  auto at = [&](double x, double y) { return std::pair{p.headX + x * c - y * s, p.headY + x * s + y * c}; };
  auto [ax, ay] = at(-r * 0.7, r * 0.78);
  auto [bx, by] = at(r * 0.75, r * 0.72);
  auto [mx, my] = at(0, r * 1.0);
  if (k.extra == Extra::Bell) {
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, ax + (mx - ax) * 0.5, my + 2, mx + (bx - mx) * 0.5, my + 2, bx, by);
    InkedStroke(cr, pal::kRed, 4.0, 1.6);
    double bellX = mx + p.look * 4, bellY = my + 4;
    EllipsePath(cr, bellX, bellY, 4.6, 4.6);
    FillShaded(cr, pal::kGold, bellY - 4.6, bellY + 4.6, 1.5);
    cairo_move_to(cr, bellX - 2.4, bellY + 1.2);
    cairo_line_to(cr, bellX + 2.4, bellY + 1.2);
    SetColor(cr, Ink(pal::kGold));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else {
    double flutter = Wave(p.frame, p.frames) * 2.5;
    // The hanging end is left out when the head is strongly tilted, as in Roll, where the tilt
    // stays at 0.45 radians or more. It is drawn before the band so that the band covers its top.
    if (std::fabs(p.headTilt) < 0.3) {
      cairo_move_to(cr, bx - 3, by);
      cairo_curve_to(cr, bx + 4, by + 6, bx + 10 + flutter, by + 14, bx + 8 + flutter, by + 20);
      InkedStroke(cr, k.accent, 6.5, 1.6);
    }
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, ax + (mx - ax) * 0.5, my + 3, mx + (bx - mx) * 0.5, my + 3, bx, by);
    InkedStroke(cr, k.accent, 7.0, 1.6);
    cairo_move_to(cr, ax + 4, ay + 1);
    cairo_curve_to(cr, ax + (mx - ax) * 0.5, my + 4, mx + (bx - mx) * 0.5, my + 4, bx - 3, by + 1);
    SetColor(cr, Light(k.accent, 0.5), 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

// DrawCat calls this twice: first for the glow and ground ring behind the cat, then at the end for
// the sparkles in front. Grades below 3 get neither.
void GradeEffects(cairo_t* cr, const Look& k, const Pose& p, bool behind) {
  if (k.grade < 3) return;
  Rgb aura = k.grade >= 4 ? pal::kGold : Hex(0xc9a6ff);
  if (behind) {
    double pulse = 1 + 0.05 * Wave(p.frame, p.frames);
    // This pass runs before DrawCat moves the body for a jump, so the lift is subtracted here to
    // keep the aura around the cat. The ring leaves it out and stays on the ground.
    Glow(cr, (p.headX + p.bx) / 2, (p.headY + p.by) / 2 - p.lift, 62 * pulse, 54 * pulse, aura,
         k.grade >= 4 ? 0.5 : 0.36);
    if (k.grade >= 4) {
      // A ring of light on the ground under the rarest cats.
      EllipsePath(cr, p.bx * 0.6, 0.5, 46 * pulse, 10 * pulse);
      SetColor(cr, Light(aura, 0.3), 0.45);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
    return;
  }
  int count = k.grade >= 4 ? 4 : 2;
  for (int i = 0; i < count; ++i) {
    // Spreads the sparkles evenly and turns them once per loop, so the last frame leads into the
    // first. With 8 frames and 4 sparkles, sparkle 1 in frame 2 stands at 0.25 + 0.25, half a
    // turn. The casts prevent integer division.
    double a = 2 * kPi * (static_cast<double>(p.frame) / p.frames + static_cast<double>(i) / count);
    double x = (p.headX + p.bx) / 2 + std::cos(a) * 46;
    double y = (p.headY + p.by) / 2 - p.lift + std::sin(a) * 30 - 6;
    double tw = 0.5 + 0.5 * std::sin(a * 2 + i);
    SparklePath(cr, x, y, 3 + 3.5 * tw);
    SetColor(cr, i % 2 ? pal::kWhite : Light(aura, 0.4), 0.95);
    cairo_fill(cr);
  }
}

// Three letters share one path of 9 steps, three steps apart: at step 0 they are at 0, 1/3 and 2/3
// of the way up.
void Zzz(cairo_t* cr, int step) {
  for (int i = 0; i < 3; ++i) {
    double t = std::fmod((step + i * 3) / 9.0, 1.0);
    double x = -12 + t * 16 + i * 3, y = -58 - t * 26;
    double s = 4 + t * 3;
    // Opacity is zero at both ends of the climb, so a letter can jump from the top back to the
    // bottom unseen.
    double alpha = std::sin(t * kPi);
    cairo_move_to(cr, x - s, y - s);
    cairo_line_to(cr, x + s, y - s);
    cairo_line_to(cr, x - s, y + s);
    cairo_line_to(cr, x + s, y + s);
    SetColor(cr, Hex(0x7d8fd6), alpha);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

// Paints the whole cat from back to front, so the order of the calls decides what covers what. A
// pose controls this order through tailFront, haunch and the raised paw.
void DrawCat(cairo_t* cr, const Look& k, const Pose& p) {
  cairo_save(cr);
  if (p.mirror) cairo_scale(cr, -1, 1);
  // Shadow on the ground, smaller while in the air.
  double shrink = 1.0 / (1.0 + p.lift / 40.0);
  // Drawn before the body is shifted and lifted, so the shadow stays on the ground. It follows 30%
  // of the sideways shift, and a lift of 30 shrinks it to 1 / 1.75, about 57%.
  EllipsePath(cr, p.bx * 0.6 + p.shiftX * 0.3, 0.5, (p.brx + 12) * shrink, 6 * shrink);
  SetColor(cr, pal::kShadow, 0.22);
  cairo_fill(cr);
  GradeEffects(cr, k, p, true);

  cairo_translate(cr, p.shiftX, -p.lift);
  if (p.rot != 0) {
    // Moving the torso centre to the origin and back makes the cat turn about its own middle
    // instead of the point on the ground.
    cairo_translate(cr, p.bx, p.by);
    cairo_rotate(cr, p.rot);
    cairo_translate(cr, -p.bx, -p.by);
  }
  DrawLeg(cr, k, p.farBack, true);
  DrawLeg(cr, k, p.farFront, true);
  if (!p.tailFront) DrawTail(cr, k, p);
  // Torso.
  cairo_save(cr);
  cairo_translate(cr, p.bx, p.by);
  cairo_rotate(cr, p.ba);
  PaintPart(
      cr, k, BaseCoat(k), -p.bry, p.bry,
      [&] {
        // Clears leftovers from earlier drawing, because PaintPart clips and fills whatever the
        // path contains.
        cairo_new_path(cr);
        EllipsePath(cr, 0, 0, p.brx, p.bry);
      },
      [&] { TorsoPattern(cr, k, p.brx, p.bry, p.bellyUp); });
  cairo_restore(cr);
  if (p.haunch) {
    cairo_save(cr);
    cairo_translate(cr, p.hx, p.hy);
    PaintPart(
        cr, k, BaseCoat(k), -p.hr, p.hr,
        [&] {
          cairo_new_path(cr);
          EllipsePath(cr, 0, 0, p.hr * 1.05, p.hr);
        },
        [&] { TorsoPattern(cr, k, p.hr, p.hr, false); });
    cairo_restore(cr);
  }
  DrawLeg(cr, k, p.nearBack, false);
  DrawLeg(cr, k, p.nearFront, false);
  if (p.tailFront) DrawTail(cr, k, p);
  Collar(cr, k, p);
  DrawHead(cr, k, p);
  // Comes after the head so that a paw at the face, as in Groom, covers it.
  if (p.raised.show && p.raised.w > 0) DrawLeg(cr, k, p.raised, false);
  GradeEffects(cr, k, p, false);
  if (p.zzz >= 0) Zzz(cr, p.zzz);
  cairo_restore(cr);
}

// --- the animations -----------------------------------------------------------

Pose Idle(int f, int n) {
  Pose p = Standing();
  double b = Wave(f, n);
  // The radius grows by 0.9 while the centre rises by 0.45, so at full breath the back lifts by
  // 1.35 and the belly sinks by 0.45.
  p.bry += 0.9 * b;
  p.by -= 0.45 * b;
  p.headY -= 0.8 * b;
  // The different phases keep the tail points out of step, which makes the tail curl instead of
  // swinging stiffly.
  p.t2x += 5 * Wave(f, n, 0.8);
  p.t3x += 8 * Wave(f, n, 1.2);
  p.t3y += 2 * Wave(f, n, 0.4);
  // The blink takes frames 4 to 6: half, shut, half. These are fixed frame numbers, so they suit
  // the 8 frame loop that AddCatJobs asks for.
  if (f == 5) p.eyeOpen = 0.1;
  if (f == 4 || f == 6) p.eyeOpen = 0.55;
  if (f == 2) p.earTwitch = 0.25;
  return p;
}

Pose Walk(int f, int n) {
  Pose p = Standing();
  double ph = 2 * kPi * f / n;
  auto step = [&](Leg& l, double phase) {
    double s = std::sin(ph + phase);
    l.fx = l.hx + 8 * s;
    l.fy -= std::max(0.0, std::cos(ph + phase)) * 5;
  };
  // Diagonal legs move nearly together: near front with far back, far front with near back half a
  // cycle later. The 0.3 keeps the pairs from landing at exactly the same moment.
  step(p.nearFront, 0);
  step(p.farBack, 0.3);
  step(p.farFront, kPi);
  step(p.nearBack, kPi + 0.3);
  // Twice the walking frequency, so the body bobs once per step, two times in a loop. Hips and
  // tail root take the same offset below to stay attached, while the feet keep their own height.
  double bob = 1.6 * std::cos(2 * ph);
  p.by -= bob;
  p.headY -= bob * 0.8 + 0.6 * std::sin(2 * ph + 0.6);
  p.nearFront.hy -= bob;
  p.farFront.hy -= bob;
  p.nearBack.hy -= bob;
  p.farBack.hy -= bob;
  p.t0y -= bob;
  p.t1y -= bob;
  p.t2x += 4 * std::sin(ph);
  p.t3x += 7 * std::sin(ph + 0.7);
  p.t3y += 3 * std::cos(ph);
  p.look = -0.75;
  return p;
}

Pose Sit(int f, int n) {
  Pose p = Sitting();
  double b = Wave(f, n);
  p.bry += 0.8 * b;
  p.headY -= 0.8 * b;
  // Cutting off the negative half lets the tail tip rest for half of the loop and then flick up
  // once.
  double flick = std::max(0.0, Wave(f, n, 0.5));
  p.t3y -= 7 * flick;
  p.t3x += 3 * flick;
  p.t2y -= 2 * flick;
  if (f == 6) p.eyeOpen = 0.1;
  if (f == 5 || f == 7) p.eyeOpen = 0.55;
  if (f == 3) p.earTwitch = -0.2;
  return p;
}

Pose Stretch(int f, int n) {
  Pose p = Standing();
  double s = Bump(f, n);
  // The factor and the cap hold the full stretch for a while: with 10 frames, s is 1 in frames 4,
  // 5 and 6, and about 0.88 in frames 3 and 7.
  s = std::min(1.0, s * 1.35);
  // A negative angle lowers the left end, so the chest goes down while the rump stays up.
  p.ba = -0.26 * s;
  p.by += 5 * s;
  p.bx += 2 * s;
  p.nearFront.hy += 8 * s;
  p.farFront.hy += 8 * s;
  p.nearFront.fx -= 24 * s;
  p.farFront.fx -= 22 * s;
  p.nearFront.hx -= 4 * s;
  p.farFront.hx -= 4 * s;
  p.nearBack.hy -= 3 * s;
  p.farBack.hy -= 3 * s;
  p.headX -= 12 * s;
  p.headY += 18 * s;
  p.headTilt = -0.15 * s;
  p.t0y -= 4 * s;
  // These points are set outright and not added to the standing ones, so the tail is already up in
  // the first frame and s lifts it further.
  p.t1x = 44;
  p.t1y = -50 - 6 * s;
  p.t2x = 50 - 4 * s;
  p.t2y = -70 - 6 * s;
  p.t3x = 46 - 6 * s;
  p.t3y = -86 - 4 * s;
  if (s > 0.6) {
    p.eyes = Eyes::Squeeze;
    p.mouth = Mouth::Open;
    p.mouthOpen = (s - 0.6) * 1.6;
  }
  p.earBack = 0.4 * s;
  return p;
}

Pose Groom(int f, int n) {
  Pose p = Sitting();
  p.eyes = Eyes::Closed;
  p.headTilt = -0.12;
  p.headX -= 2;
  p.raised = {-5, -32, -24, -58, 10, true, false};
  // The first half of the loop licks the paw, the second wipes it over the face. Both halves
  // replace the foot position given above, while hip and width are kept.
  bool lick = f < n / 2;
  if (lick) {
    double up = (f % 2 == 0) ? 0 : 4;
    p.raised.fx = -27;
    p.raised.fy = -44 - up;
    p.mouth = (f % 2 == 0) ? Mouth::Tongue : Mouth::Small;
    p.headTilt = -0.1 - 0.06 * (f % 2);
  } else {
    // Runs from 0 towards 1 over the second half; with 10 frames it takes the values 0, 0.2, 0.4,
    // 0.6 and 0.8.
    double t = static_cast<double>(f - n / 2) / (n - n / 2);
    p.raised.fx = -30 + 12 * t;
    p.raised.fy = -58 - 6 * std::sin(t * kPi);
    p.headTilt = -0.3 + 0.12 * std::sin(t * kPi);
    p.earBack = 0.5;
    p.mouth = Mouth::Small;
  }
  // The raised paw is this same leg, so the standing version is hidden to avoid an extra one.
  // WavePaw and FishingPose do the same.
  p.nearFront.show = false;
  return p;
}

Pose Sleep(int f, int n) {
  Pose p = Lying();
  double b = Wave(f, n);
  p.bry += 1.3 * b;
  p.by -= 0.6 * b;
  p.headY -= 0.5 * b;
  p.headTilt = 0.18;
  p.eyes = Eyes::Closed;
  p.mouth = Mouth::Small;
  p.earBack = 0.25;
  p.look = -0.4;
  // Spreads the 9 letter steps over the loop. Multiplying first matters with integers: f / n alone
  // would be 0 in each frame.
  p.zzz = f * 9 / n;
  p.t3y -= 2 * std::max(0.0, Wave(f, n, 1));
  return p;
}

Pose Pounce(int f, int n) {
  Pose p = Standing();
  int crouchEnd = n / 2;
  if (f < crouchEnd) {
    // Flips sign from frame to frame to shake the rump and tail before the leap.
    double wig = (f % 2 == 0) ? 1 : -1;
    p.by += 9;
    p.ba = 0.08 + 0.05 * wig;
    p.nearFront.hy += 8;
    p.farFront.hy += 8;
    p.nearBack.hy += 6;
    p.farBack.hy += 6;
    p.nearFront.fx -= 4;
    p.farFront.fx -= 4;
    p.headY += 12;
    p.headX -= 3;
    p.eyes = Eyes::Wide;
    p.earBack = 0.2;
    p.t1x = 50;
    p.t1y = -26;
    p.t2x = 62;
    p.t2y = -24 + 4 * wig;
    p.t3x = 70;
    p.t3y = -30 - 4 * wig;
  } else {
    // The added ones leave out both ends of the arc. With 10 frames t runs from 1/6 to 5/6, so the
    // cat is airborne in the first leap frame, peaks at a lift of 30 in frame 7 and is still above
    // the ground in the last.
    double t = static_cast<double>(f - crouchEnd + 1) / (n - crouchEnd + 1);
    p.lift = 30 * std::sin(t * kPi);
    p.shiftX = -10 * std::sin(t * kPi);
    p.rot = -0.28 * std::cos(t * kPi);
    p.nearFront.fx -= 16;
    p.farFront.fx -= 14;
    p.nearFront.fy -= 8;
    p.farFront.fy -= 8;
    p.nearBack.fx += 12;
    p.farBack.fx += 12;
    p.nearBack.fy -= 6;
    p.farBack.fy -= 6;
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.5;
    p.t1x = 52;
    p.t1y = -34;
    p.t2x = 66;
    p.t2y = -44;
    p.t3x = 74;
    p.t3y = -58;
  }
  return p;
}

Pose Yawn(int f, int n) {
  Pose p = Sitting();
  double s = Bump(f, n);
  p.headTilt = 0.16 * s;
  p.headY += 2 * s;
  p.mouth = Mouth::Open;
  // Opens a little faster than the curve and is capped at 1, so the mouth stays fully open around
  // the middle.
  p.mouthOpen = std::min(1.0, s * 1.3);
  if (s > 0.35) p.eyes = Eyes::Squeeze;
  p.earBack = 0.5 * s;
  p.bry += 2 * s;
  return p;
}

Pose Roll(int f, int n) {
  Pose p;
  p.bx = 4;
  p.by = -17;
  p.brx = 30;
  p.bry = 16;
  p.bellyUp = true;
  double ph = 2 * kPi * f / n;
  p.rot = 0.12 * std::sin(ph);
  // Hips sit at y = -24 and feet near -46, so the legs point up. The paws circle twice per loop,
  // and the phases passed below keep them from moving as one.
  auto paw = [&](double hx, double phase, double w) {
    Leg l{hx, -24, hx - 3 + 4 * std::sin(ph * 2 + phase), -46 + 3 * std::cos(ph * 2 + phase), w};
    return l;
  };
  p.farFront = paw(-10, 0, 9);
  p.farBack = paw(20, 1.5, 9);
  p.nearFront = paw(-16, 3, 10);
  p.nearBack = paw(26, 4.5, 10);
  p.nearFront.padUp = true;
  p.nearBack.padUp = true;
  p.headX = -30;
  p.headY = -22;
  p.headR = 23;
  p.headTilt = 0.55 + 0.1 * std::sin(ph);
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Open;
  p.mouthOpen = 0.35;
  p.t0x = 32;
  p.t0y = -12;
  p.t1x = 48;
  p.t1y = -8;
  p.t2x = 56;
  p.t2y = -2 + 4 * std::sin(ph);
  p.t3x = 64;
  p.t3y = -8 + 6 * std::sin(ph + 1);
  return p;
}

Pose TailChase(int f, int n) {
  Pose p = Standing();
  int half = n / 2;
  // The second half repeats the frames of the first, mirrored, so the cat seems to turn round.
  // With 12 frames, 0 to 5 face one way and 6 to 11 the other. The loop needs at least 2 frames,
  // since half is used as a divisor.
  int g = f % half;
  double t = static_cast<double>(g) / half;
  p.mirror = f >= half;
  p.lift = 6 * std::fabs(std::sin(t * kPi * 2));
  p.look = 0.9;
  p.headX += 4;
  p.headTilt = 0.15;
  p.by += 3;
  p.ba = 0.05;
  p.t1x = 50;
  p.t1y = -50;
  p.t2x = 30 + 6 * std::sin(t * 2 * kPi);
  p.t2y = -82;
  p.t3x = 4 + 8 * std::sin(t * 2 * kPi + 0.5);
  p.t3y = -76 + 4 * std::cos(t * 2 * kPi);
  p.eyes = Eyes::Wide;
  p.mouth = Mouth::Open;
  p.mouthOpen = 0.4;
  p.nearFront.fx -= 3 * std::sin(t * 2 * kPi);
  p.nearFront.fy -= 4 * std::max(0.0, std::sin(t * 2 * kPi));
  return p;
}

Pose WavePaw(int f, int n) {
  Pose p = Sitting();
  double w = Wave(f, n);
  // The paw swings 5 units to either side and dips by 2 at both ends, which traces a shallow arc.
  p.raised = {-12, -38, -40 + 5 * w, -66 + 2 * std::fabs(w), 10, true, true};
  p.nearFront.show = false;
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Open;
  p.mouthOpen = 0.3;
  p.headTilt = 0.06 * w;
  p.t3y -= 5 * std::max(0.0, w);
  return p;
}

// Ties a name from the cat table to a frame count and a pose function that is called with the
// frame and that count.
struct Anim {
  const char* kind;
  int frames;
  Pose (*pose)(int, int);
};

// The names that may appear in a row's animation list after an optional leading sit. Idle, walk
// and sit are passed to CatSet directly and are not looked up here.
const Anim kExtras[] = {
    {"stretch", 10, Stretch}, {"groom", 10, Groom}, {"sleep", 8, Sleep},          {"pounce", 10, Pounce},
    {"yawn", 10, Yawn},       {"roll", 10, Roll},   {"tailchase", 12, TailChase}, {"wave", 8, WavePaw},
};

// Renders one animation and stores frame and count in the pose, so the halo, scarf and aura loop
// in step with it. The lambda holds references, and anim can be a temporary, so it must not be
// used after this call ends.
void CatSet(Studio& st, const std::string& path, const Look& k, const Anim& anim) {
  st.Set(path, anim.frames, [&](cairo_t* cr, int f) {
    Pose p = anim.pose(f, anim.frames);
    p.frame = f;
    p.frames = anim.frames;
    DrawCat(cr, k, p);
  });
}

// The cat on the fishing screen's bank, facing the water on its right with
// its rod held out: frames 0 and 1 at rest, then a tug on the rod and back.
// How far the rod is lifted in each frame.
constexpr double kFishingLift[] = {0, 0, 0.45, 1.0, 0.7, 0.25};

Pose FishingPose(int f) {
  Pose p = Sitting();
  // The table has six entries, so f has to stay within 0 to 5; the frame count given in
  // AddFishingCatJobs must match it.
  double t = kFishingLift[f];
  p.raised = {-12, -38, -36 - 4 * t, -58 - 8 * t, 10, true, false};
  p.nearFront.show = false;
  // The pose is still written for a cat facing left; DrawCat flips it to face the water. The happy
  // eyes and open mouth, from t > 0.6, fall on frames 3 and 4.
  p.mirror = true;
  p.eyes = t > 0.6 ? Eyes::Happy : Eyes::Open;
  p.mouth = t > 0.6 ? Mouth::Open : Mouth::Smile;
  p.mouthOpen = 0.35 * t;
  p.headTilt = -0.05 * t;
  p.earTwitch = f == 1 ? 0.6 : 0;
  p.t3y -= 8 * t;
  p.t2x += 3 * t;
  return p;
}

// Called after DrawCat has restored the context, so it draws unmirrored and negates the paw's x
// itself. This works because the fishing pose has no lift, shift or rotation to repeat.
void FishingRod(cairo_t* cr, const Pose& p, double t) {
  // The paw, seen mirrored; the rod leans out over the water.
  double x0 = -p.raised.fx - 2, y0 = p.raised.fy + 4;
  // The rod points up to the right, about 54 degrees above level at rest and 74 at full tug. At
  // rest the paw gives (34, -54) and the tip comes out near (121, -176).
  double a = -0.95 - 0.35 * t, len = 150;
  double x1 = x0 + std::cos(a) * len, y1 = y0 + std::sin(a) * len;
  // The handle reaches 22 units back past the paw along the same angle, and the reel sits on it 10
  // units behind the paw.
  cairo_move_to(cr, x0 - std::cos(a) * 22, y0 - std::sin(a) * 22);
  cairo_line_to(cr, x1, y1);
  InkedStroke(cr, pal::kWoodDark, 6, 1.6);
  EllipsePath(cr, x0 - std::cos(a) * 10, y0 - std::sin(a) * 10, 8, 8);
  FillOutline(cr, pal::kStone, 1.6);
  // The line hangs from the tip, slack at rest and taut in a tug.
  cairo_move_to(cr, x1, y1);
  cairo_curve_to(cr, x1 + 30, y1 + 20 - 10 * t, x1 + 40, y1 + 50 - 20 * t, x1 + 46 + 10 * t, y1 + 96 - 30 * t);
  SetColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

// Queues the fishing animation. Its look is written out here and does not pass through MakeLook,
// so colours, ear size and tail length are the defaults of Look.
void AddFishingCatJobs(std::vector<Job>& jobs) {
  jobs.push_back({"fishing/cat", [](Studio& st) {
                    Look k;
                    k.pattern = Pattern::Tabby;
                    k.seed = 4242;
                    k.accent = pal::kBlue;
                    k.extra = Extra::Scarf;
                    // Draws directly and not through CatSet, because the rod has to be added over
                    // each finished cat. Frame and count are set here for the flutter of the
                    // scarf.
                    st.Set("Sprites/Fishing/Cat", 6, [&k](cairo_t* cr, int f) {
                      Pose p = FishingPose(f);
                      p.frame = f;
                      p.frames = 6;
                      DrawCat(cr, k, p);
                      FishingRod(cr, p, kFishingLift[f]);
                    });
                  }});
}

// Queues one job per cat, which renders idle, walk, the optional sit, up to four extras and the
// icon.
void AddCatJobs(const Tables& tables, std::vector<Job>& jobs) {
  for (const CatRow& row : tables.cats) {
    // The row is captured by value, so a job does not depend on the loop variable or on the tables
    // when it runs.
    jobs.push_back({"cat/" + std::to_string(row.id), [row](Studio& st) {
                      Look k = MakeLook(row);
                      std::string id = std::to_string(row.id);
                      CatSet(st, "CatAnim/Idles/" + id, k, {"idle", 8, Idle});
                      CatSet(st, "CatAnim/Walks/" + id + "walk", k, {"walk", 8, Walk});
                      std::vector<std::string> anims = Words(row.anims);
                      size_t next = 0;
                      // sit counts as the sitting animation when it is the first word. Further
                      // down the list it is not found in kExtras and the job stops with the error.
                      if (!anims.empty() && anims[0] == "sit") {
                        CatSet(st, "CatAnim/Sits/" + id + "sit", k, {"sit", 8, Sit});
                        next = 1;
                      }
                      static const char* slots[] = {"A", "B", "C", "D"};
                      int slot = 0;
                      // Extras take the slots in the order listed: "sit groom yawn" gives the sit
                      // set, groom as ExtraA and yawn as ExtraB.
                      for (size_t i = next; i < anims.size(); ++i) {
                        const Anim* found = nullptr;
                        for (const Anim& a : kExtras) {
                          if (anims[i] == a.kind) found = &a;
                        }
                        // An unknown name or a fifth extra stops the job and quotes the whole
                        // list. The check on slot also protects the four entries of slots from
                        // being overrun. Sets before the failing word have already been passed to
                        // the studio by then.
                        if (!found || slot == 4) {
                          throw std::runtime_error("cat " + id + ": cannot draw the animation list \"" + row.anims +
                                                   "\"");
                        }
                        std::string s = slots[slot++];
                        CatSet(st, "CatAnim/Extras" + s + "/" + id + "Extra" + s, k, *found);
                      }
                      st.Icon("Sprites/CatIcons/" + id, 256, [&](cairo_t* cr) {
                        // The icon is the first frame of the sit, with frame and count left at 0
                        // and 1, so the wave effects are at their zero point.
                        Pose p = Sit(0, 8);
                        DrawCat(cr, k, p);
                      });
                    }});
  }
}

}  // namespace art
