#pragma once

// The shared palette and the small drawing vocabulary every sprite is made
// of: colours, soft dark outlines, gentle shading and a few path shapes.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace art {

constexpr double kPixelsPerUnit = 96.0;
// Half a garden cell in pixels: one step along a footprint axis.
constexpr double kCellHalfW = 1.024 * kPixelsPerUnit;
constexpr double kCellHalfH = 0.54 * kPixelsPerUnit;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb);
// "#RRGGBB" or "RRGGBB"; nothing for anything else.
std::optional<Rgb> ParseHex(std::string_view text);
Rgb Mix(Rgb a, Rgb b, double t);
// Towards warm light and towards the cool shadow of the palette.
Rgb Light(Rgb c, double t);
Rgb Shade(Rgb c, double t);
// The soft dark outline that goes with a fill colour.
Rgb Ink(Rgb fill);
double Luma(Rgb c);

// The one palette the whole art set draws from.
namespace pal {
inline const Rgb kInk = Hex(0x3d2b3a);
inline const Rgb kShadow = Hex(0x3a3157);
inline const Rgb kWarmLight = Hex(0xfff6e2);
inline const Rgb kWhite = Hex(0xfffdf8);
inline const Rgb kCream = Hex(0xf7e7c8);
inline const Rgb kGrass = Hex(0x8fcf6a);
inline const Rgb kGrassLight = Hex(0xb2e07c);
inline const Rgb kGrassDark = Hex(0x5fa552);
inline const Rgb kLeaf = Hex(0x6cbf5a);
inline const Rgb kLeafDark = Hex(0x3f8f4d);
inline const Rgb kSoil = Hex(0xa47552);
inline const Rgb kSoilDark = Hex(0x7a5340);
inline const Rgb kSand = Hex(0xf0d89a);
inline const Rgb kWood = Hex(0xc08a5a);
inline const Rgb kWoodDark = Hex(0x8b5e3f);
inline const Rgb kStone = Hex(0xb9b4c4);
inline const Rgb kStoneDark = Hex(0x8a849c);
inline const Rgb kWater = Hex(0x6cc4e8);
inline const Rgb kWaterDeep = Hex(0x4a98d4);
inline const Rgb kFoam = Hex(0xe8f8ff);
inline const Rgb kRoofRed = Hex(0xe0685a);
inline const Rgb kRoofBlue = Hex(0x5f8fd6);
inline const Rgb kRoofTeal = Hex(0x4fb0a6);
inline const Rgb kRoofPurple = Hex(0x9a78c8);
inline const Rgb kRoofBrown = Hex(0x9c6b4e);
inline const Rgb kGold = Hex(0xffc93c);
inline const Rgb kGoldDark = Hex(0xd99a1e);
inline const Rgb kPink = Hex(0xf59ab5);
inline const Rgb kPinkLight = Hex(0xffd0dc);
inline const Rgb kRed = Hex(0xec5f67);
inline const Rgb kOrange = Hex(0xf59f4c);
inline const Rgb kYellow = Hex(0xffe07a);
inline const Rgb kBlue = Hex(0x63a8ee);
inline const Rgb kSky = Hex(0xbfe6ff);
inline const Rgb kPurple = Hex(0xb18be0);
inline const Rgb kMint = Hex(0x8fe0c0);
inline const Rgb kWindowLit = Hex(0xffe9a3);
inline const Rgb kWindowDark = Hex(0x5b6c9a);
inline const Rgb kUiPanel = Hex(0xfff4e0);
inline const Rgb kUiBrown = Hex(0x8a5a44);
inline const Rgb kUiGreen = Hex(0x7dcf6f);
inline const Rgb kUiBlue = Hex(0x6fb6ef);
inline const Rgb kUiYellow = Hex(0xffcf4d);
inline const Rgb kUiRed = Hex(0xf07a7a);
inline const Rgb kUiGray = Hex(0xb8b2b8);
}  // namespace pal

// Line widths in pixels at the world scale.
constexpr double kOutline = 2.4;
constexpr double kThinLine = 1.4;

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path with c and strokes it with c's outline, both at
// alpha; keeps nothing.
void FillOutline(cairo_t* cr, Rgb c, double lineWidth = kOutline, double alpha = 1.0);
// Fills the current path with a vertical gradient from lighter at y0 to
// darker at y1, then strokes it with the outline of c.
void FillShaded(cairo_t* cr, Rgb c, double y0, double y1, double lineWidth = kOutline, double amount = 1.0);
// Strokes the current path twice (outline, then fill) as a thick soft line.
void InkedStroke(cairo_t* cr, Rgb c, double width, double lineWidth = kOutline);
// A soft round glow or shadow: radial gradient from c at alpha to clear.
void Glow(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha);

void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double x, double y, double rOuter, double rInner, int points, double rotation = -kPi / 2);
void HeartPath(cairo_t* cr, double x, double y, double size);
// A closed shape through the points with smooth rounded corners.
void BlobPath(cairo_t* cr, const double* xy, int count, double tension = 0.35);
void SparklePath(cairo_t* cr, double x, double y, double r);
// A gear around the origin with a round hole: teeth at rOuter between gaps at
// rInner, each halfWidth radians either side of its angle.
void GearPath(cairo_t* cr, int teeth, double rOuter, double rInner, double halfWidth, double hole);

// Small deterministic random numbers, so every build draws the same pictures.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next();
  double Uniform(double a, double b);
  int Int(int a, int b);  // [a, b)

 private:
  uint64_t state;
};

uint64_t HashText(std::string_view text);

}  // namespace art
