// The draw reveal: the night-sky backdrop, the gift box that wobbles and
// bursts open, the light rays and the glow behind a revealed cat.

#include <cmath>
#include <string>

#include "Art.h"

namespace art {

namespace {

// Every box picture covers the same square, so frames and the open boxes
// line up when they replace each other.
void Frame(cairo_t* cr) {
  // At 0.004 the white comes to about one step of an 8-bit alpha (0.004 * 255 = 1.02): too faint
  // to see, but not empty. The y axis points down here, so the area runs from 330 above the foot
  // line to 30 below it.
  cairo_rectangle(cr, -170, -330, 340, 360);
  SetColor(cr, pal::kWhite, 0.004);
  cairo_fill(cr);
}

// The box around its foot: body, ribbon and a paw on the front.
void BoxBody(cairo_t* cr, Rgb c) {
  // The body stands on y = 0 and its rim is at y = -150. Box and OpenBox both use that -150 to
  // place the lid, the beam and the opening, so a new height has to be changed there too.
  RoundRectPath(cr, -110, -150, 220, 150, 18);
  FillShaded(cr, c, -150, 0, 5);
  cairo_rectangle(cr, -18, -150, 36, 150);
  FillOutline(cr, pal::kGold, 4);
  cairo_save(cr);
  // The paw sits left of the ribbon, which covers x from -18 to 18. Pad and toes are gathered into
  // one path and filled once, with the toes fanned around straight up.
  cairo_translate(cr, -62, -70);
  cairo_scale(cr, 0.42, 0.42);
  EllipsePath(cr, 0, 12, 22, 18);
  for (int i = 0; i < 4; ++i) {
    double a = -kPi / 2 + (i - 1.5) * 0.62;
    EllipsePath(cr, std::cos(a) * 34, 8 + std::sin(a) * 34, 9, 11);
  }
  SetColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Lid(cairo_t* cr, Rgb c) {
  // The lid's own y = 0 is the box rim: it hangs 4 below it to cover the seam and 14 past the body
  // on each side (124 against 110). Callers move the origin to the rim first.
  RoundRectPath(cr, -124, -48, 248, 52, 16);
  FillShaded(cr, Light(c, 0.1), -48, 4, 5);
  cairo_rectangle(cr, -18, -48, 36, 52);
  FillOutline(cr, pal::kGold, 4);
  // The bow.
  for (int s = -1; s <= 1; s += 2) {
    // Multiplying x by s mirrors the same loop to the left and to the right. The knot comes after
    // both, to cover the point where they meet.
    cairo_move_to(cr, 0, -50);
    cairo_curve_to(cr, s * 30, -110, s * 84, -92, s * 60, -54);
    cairo_close_path(cr);
    FillShaded(cr, pal::kGold, -100, -50, 4);
  }
  EllipsePath(cr, 0, -52, 14, 12);
  FillOutline(cr, pal::kGoldDark, 4);
}

void Box(cairo_t* cr, int frame) {
  Frame(cr);
  // A wobble that grows, with a hop of the lid on frame 3 and 7.
  double swing = std::sin(frame * kPi / 2) * (frame < 4 ? 0.07 : 0.11);
  // The sine gives 0, 1, 0, -1 over four frames, so even frames stand upright and the hop falls on
  // the frames that lean left: -0.07 radians on frame 3, -0.11 on frame 7.
  double hop = (frame % 4 == 3) ? 26 : 0;
  Glow(cr, 0, -90, 190, 190, pal::kYellow, 0.25 + 0.05 * (frame % 4));
  // The shadow is painted before the rotation, so it stays flat on the ground while the box rocks.
  EllipsePath(cr, 0, 4, 120, 18);
  SetColor(cr, pal::kShadow, 0.3);
  cairo_fill(cr);
  cairo_save(cr);
  // The turn is about the origin, the middle of the box's foot. The lid is drawn under the same
  // transform, so it tilts with the body and hops along the tilted axis.
  cairo_rotate(cr, swing);
  BoxBody(cr, pal::kPink);
  cairo_translate(cr, 0, -150 - hop);
  Lid(cr, pal::kPink);
  cairo_restore(cr);
  if (hop > 0)
    for (int i = 0; i < 3; ++i) {
      // The transform is already restored, so the sparkles don't lean with the box. They stand at
      // x = -90, 0 and 90, the middle one 30 higher.
      SparklePath(cr, -90 + i * 90, -230 - (i % 2) * 30, 14);
      FillOutline(cr, pal::kYellow, 2.5);
    }
}

// The open box: the lid flown off to one side, light and stars pouring out.
void OpenBox(cairo_t* cr, int variant) {
  Frame(cr);
  Rgb colours[3] = {pal::kPink, pal::kBlue, pal::kMint};
  Rgb c = colours[variant % 3];
  // Glow and beam go down before the body, so the box stands in front of its own light.
  Glow(cr, 0, -170, 170, 170, pal::kYellow, 0.8);
  // The beam.
  cairo_move_to(cr, -100, -150);
  cairo_line_to(cr, -165, -320);
  cairo_line_to(cr, 165, -320);
  cairo_line_to(cr, 100, -150);
  cairo_close_path(cr);
  // The gradient runs upwards from the rim and reaches zero alpha at -320, exactly the beam's top,
  // so no hard edge shows there.
  cairo_pattern_t* beam = cairo_pattern_create_linear(0, -150, 0, -320);
  cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.97, 0.8, 0.9);
  cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.97, 0.8, 0.0);
  cairo_set_source(cr, beam);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
  EllipsePath(cr, 0, 4, 120, 18);
  SetColor(cr, pal::kShadow, 0.3);
  cairo_fill(cr);
  BoxBody(cr, c);
  // The dark ellipse is the opening: as wide as the body and centred on its rim. It must follow
  // BoxBody, which would otherwise paint over its lower half.
  EllipsePath(cr, 0, -150, 110, 16);
  SetColor(cr, Shade(c, 0.5));
  cairo_fill(cr);
  cairo_save(cr);
  // Variant 1 throws the lid to the left, the others to the right. The same sign turns the lid, so
  // it leans outwards on either side.
  double side = variant == 1 ? -1 : 1;
  cairo_translate(cr, side * 120, -250);
  cairo_rotate(cr, side * 0.5);
  cairo_scale(cr, 0.7, 0.7);
  Lid(cr, c);
  cairo_restore(cr);
  // The seed depends only on the variant, so each box has its own scatter of stars and keeps it
  // from run to run.
  Rng rng{uint64_t(17 + variant)};
  for (int i = 0; i < 7; ++i) {
    double x = rng.Uniform(-120, 120), y = rng.Uniform(-310, -170), r = rng.Uniform(10, 20);
    if (i % 2) {
      StarPath(cr, x, y, r, r * 0.45, 5);
    } else {
      SparklePath(cr, x, y, r);
    }
    FillOutline(cr, i % 3 ? pal::kYellow : pal::kWhite, 2.5);
  }
}

}  // namespace

void AddGachaJobs(const Tables&, std::vector<Job>& jobs) {
  jobs.push_back({"gacha", [](Studio& st) {
                    // Coordinates here start at the top left corner and run to 270 by 585, while
                    // the box pictures are drawn around a pivot at the foot.
                    st.Canvas("Sprites/Gacha/Bg", 270, 585, [](cairo_t* cr) {
                      cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 585);
                      Rgb top = Hex(0x2e2458), mid = Hex(0x6a3f86), bottom = Hex(0xd0709a);
                      cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
                      cairo_pattern_add_color_stop_rgb(sky, 0.55, mid.r, mid.g, mid.b);
                      cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
                      cairo_set_source(cr, sky);
                      cairo_paint(cr);
                      cairo_pattern_destroy(sky);
                      Glow(cr, 135, 290, 190, 190, pal::kPinkLight, 0.35);
                      Rng rng(5);
                      for (int i = 0; i < 40; ++i) {
                        double x = rng.Uniform(0, 270), y = rng.Uniform(0, 585), r = rng.Uniform(0.8, 2.4);
                        EllipsePath(cr, x, y, r, r);
                        SetColor(cr, pal::kWhite, rng.Uniform(0.4, 0.9));
                        cairo_fill(cr);
                      }
                      for (int i = 0; i < 6; ++i) {
                        SparklePath(cr, rng.Uniform(20, 250), rng.Uniform(20, 560), rng.Uniform(4, 7));
                        SetColor(cr, pal::kYellow, 0.8);
                        cairo_fill(cr);
                      }
                    });
                    st.Set("Sprites/Gacha/Box", 8, [](cairo_t* cr, int frame) { Box(cr, frame); });
                    // The count matches the three colours in OpenBox; a fourth variant would start
                    // again at pink.
                    st.Set("Sprites/Gacha/Open", 3, [](cairo_t* cr, int variant) { OpenBox(cr, variant); });
                    // Light rays in white, to tint by the cat's grade.
                    st.Icon("Sprites/Gacha/Rays", 512, [](cairo_t* cr) {
                      cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 4, 0, 0, 50);
                      cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.95);
                      cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.0);
                      for (int i = 0; i < 14; ++i) {
                        // The 14 rays lie 2 * pi / 14 = 0.449 radians apart and are 0.22 wide, so
                        // ray and gap are about equal. Their radius of 50 is also where the fade
                        // ends.
                        double a = i * 2 * kPi / 14;
                        cairo_move_to(cr, 0, 0);
                        cairo_arc(cr, 0, 0, 50, a - 0.11, a + 0.11);
                        cairo_close_path(cr);
                      }
                      cairo_set_source(cr, fade);
                      cairo_fill(cr);
                      cairo_pattern_destroy(fade);
                    });
                    st.Icon("Sprites/Gacha/Glow", 256, [](cairo_t* cr) {
                      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 50);
                      cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.9, 0.9);
                      cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 0.85, 0.45);
                      cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.85, 0.0);
                      cairo_set_source(cr, g);
                      cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
                      cairo_fill(cr);
                      cairo_pattern_destroy(g);
                    });
                  }});
}

}  // namespace art
