// Litter that turns up in the garden's trash field: a dented can, a crumpled
// paper ball and a picked fish bone, two looks each, standing on their foot.

#include <cmath>

#include "Art.h"

namespace art {

namespace {

void FootShadow(cairo_t* cr, double rx) {
  EllipsePath(cr, 0, -2, rx, rx * 0.32);
  SetColor(cr, pal::kShadow, 0.25);
  cairo_fill(cr);
}

// A can lying on its side, its label in c.
void Can(cairo_t* cr, Rgb c, double dent) {
  FootShadow(cr, 36);
  cairo_save(cr);
  cairo_translate(cr, 0, -20);
  cairo_rotate(cr, -0.18);
  // In the moved and turned frame the can's axis is y = 0. Its body spans -17 to 17, and the shift
  // of -20 above lifts it so that it rests near the foot line.
  RoundRectPath(cr, -30, -17, 56, 34, 8);
  FillShaded(cr, pal::kStone, -17, 17, 2.4);
  cairo_rectangle(cr, -20, -17, 34, 34);
  FillOutline(cr, c, 2.4);
  // The dent moves just the middle point of the crease: 4 puts it at x = 2, and -2 puts it at x =
  // -4.
  cairo_move_to(cr, -6, -17);
  cairo_line_to(cr, -2 + dent, -6);
  cairo_line_to(cr, -8, 4);
  SetColor(cr, Shade(c, 0.35));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  EllipsePath(cr, 28, 0, 7, 17);
  FillOutline(cr, Light(pal::kStone, 0.3), 2.4);
  EllipsePath(cr, 28, 0, 3, 9);
  SetColor(cr, pal::kStoneDark);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A crumpled ball of paper.
void Paper(cairo_t* cr, int seed) {
  FootShadow(cr, 30);
  Rng rng{uint64_t(seed)};
  double xy[16];
  // Eight points, 45 degrees apart, around a centre 26 above the foot. The lowest one ends between
  // -6.2 and 1, so the ball touches its shadow.
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4, r = rng.Uniform(22, 30);
    xy[2 * i] = std::cos(a) * r;
    xy[2 * i + 1] = -26 + std::sin(a) * r * 0.9;
  }
  BlobPath(cr, xy, 8, 0.25);
  // The seed's parity picks the paper: the first frame passes 3 and is white, the second passes 4
  // and is cream. The seed also shapes the outline and creases.
  FillShaded(cr, seed % 2 ? pal::kWhite : Hex(0xf3e6c4), -54, 0, 2.4);
  for (int i = 0; i < 4; ++i) {
    double x = rng.Uniform(-16, 12), y = rng.Uniform(-44, -12);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.Uniform(6, 12), y + rng.Uniform(-6, 6));
    cairo_line_to(cr, x + rng.Uniform(10, 18), y + rng.Uniform(2, 8));
  }
  SetColor(cr, pal::kStoneDark, 0.8);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// A fish picked clean: head, spine, ribs and tail.
void Bone(cairo_t* cr, bool flip) {
  FootShadow(cr, 40);
  cairo_save(cr);
  cairo_translate(cr, 0, -14);
  // Mirrors the fish about x = 0. The shadow is already drawn and is symmetric, so it stays as it
  // is.
  if (flip) cairo_scale(cr, -1, 1);
  cairo_move_to(cr, -26, 0);
  cairo_line_to(cr, 26, 0);
  InkedStroke(cr, pal::kWhite, 5, 2);
  // Ribs stand at x = -16, -5, 6 and 17, each a bent line that meets the spine at y = 0. They
  // share one path and are stroked together.
  for (int i = 0; i < 4; ++i) {
    double x = -16 + i * 11;
    cairo_move_to(cr, x - 4, -12);
    cairo_line_to(cr, x, 0);
    cairo_line_to(cr, x - 4, 12);
  }
  InkedStroke(cr, pal::kWhite, 3.5, 1.6);
  cairo_move_to(cr, 26, 0);
  cairo_curve_to(cr, 36, -16, 48, -12, 48, 0);
  cairo_curve_to(cr, 48, 12, 36, 16, 26, 0);
  FillOutline(cr, pal::kWhite, 2.4);
  EllipsePath(cr, 38, -2, 2.6, 2.6);
  SetColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_move_to(cr, -26, 0);
  cairo_line_to(cr, -40, -12);
  cairo_line_to(cr, -36, 0);
  cairo_line_to(cr, -40, 12);
  cairo_close_path(cr);
  FillOutline(cr, pal::kWhite, 2.4);
  cairo_restore(cr);
}

}  // namespace

// Queues one job that writes three sets of two frames; the frame number k chooses between the two
// looks. No table rows are read.
void AddTrashJobs(const Tables&, std::vector<Job>& jobs) {
  jobs.push_back({"trash", [](Studio& st) {
                    st.Set("Sprites/Trash/Can", 2,
                           [](cairo_t* cr, int k) { Can(cr, k ? pal::kRoofBlue : pal::kRed, k ? 4 : -2); });
                    st.Set("Sprites/Trash/Paper", 2, [](cairo_t* cr, int k) { Paper(cr, 3 + k); });
                    st.Set("Sprites/Trash/Bone", 2, [](cairo_t* cr, int k) { Bone(cr, k == 1); });
                  }});
}

}  // namespace art
