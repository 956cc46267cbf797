// The first-run guide's pointing paw: a cream cat's paw reaching down,
// pink pads showing, over a small arrow.

#include <cmath>

#include "Art.h"

namespace art {

void AddTutorialJobs(const Tables&, std::vector<Job>& jobs) {
  jobs.push_back({"tutorial", [](Studio& st) {
                    st.Icon("Sprites/UI/TutoHand", 160, [](cairo_t* cr) {
                      // The arm, from the top.
                      RoundRectPath(cr, -16, -50, 32, 46, 14);
                      FillShaded(cr, pal::kCream, -50, 0, 3);
                      // The paw.
                      EllipsePath(cr, 0, 10, 26, 22);
                      FillShaded(cr, pal::kWhite, -12, 32, 3);
                      for (int i = 0; i < 3; ++i) {
                        EllipsePath(cr, -13 + i * 13, 27, 6.5, 6);
                        FillOutline(cr, pal::kWhite, 2.4);
                        EllipsePath(cr, -13 + i * 13, 27.5, 3.5, 3.2);
                        SetColor(cr, pal::kPink);
                        cairo_fill(cr);
                      }
                      EllipsePath(cr, 0, 12, 10, 8);
                      SetColor(cr, pal::kPink);
                      cairo_fill(cr);
                      // The arrow under it.
                      cairo_move_to(cr, -12, 38);
                      cairo_line_to(cr, 12, 38);
                      cairo_line_to(cr, 0, 50);
                      cairo_close_path(cr);
                      FillOutline(cr, pal::kUiRed, 2.4);
                    });
                  }});
}

}  // namespace art
