// Shrinking and enlarging pictures for the software renderer's copies.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "platform/sdl/PixelWork.h"

namespace {

// Runs PixelWork's two resizers over small hand-worked pictures. Each test lists its cases in a
// table, passes the source bytes and both sizes to Shrink or Enlarge, and hands the result to
// ExpectResized, which compares it byte by byte and names the failing case.
struct ResizeCase {
  const char* what;
  int w, h, ow, oh;
  // Four bytes a pixel, row after row: w * h * 4 in rgba and ow * oh * 4 in expected.
  std::vector<uint8_t> rgba, expected;
};

void ExpectResized(const ResizeCase& c, const std::vector<uint8_t>& got) {
  // A wrong size leaves this helper before the loop can index past expected; the caller still goes
  // on to its next case.
  ASSERT_EQ(got.size(), c.expected.size()) << c.what;
  // One step either way leaves room for rounding, as for an alpha of 127.5.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1) << c.what << ", byte " << i;
}

TEST(PixelWork, ShrinkAveragesTheAreaEachNewPixelCovers) {
  // In 3 to 2, each new pixel covers 1.5 old ones: (90 + 0.5 * 30) / 1.5 = 70 and (0.5 * 30 + 0) /
  // 1.5 = 10. Colour is weighted by alpha, so a clear pixel adds none.
  const ResizeCase cases[] = {
      {"2 x 2 to one: the mean colour",
       2,
       2,
       1,
       1,
       {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 100, 100, 100, 255},
       {75, 75, 75, 255}},
      {"a transparent neighbour thins alpha but keeps the colour",
       2,
       1,
       1,
       1,
       {255, 128, 0, 255, 0, 0, 0, 0},
       {255, 128, 0, 128}},
      {"3 to 2: the middle pixel is shared half and half",
       3,
       1,
       2,
       1,
       {90, 0, 0, 255, 30, 0, 0, 255, 0, 0, 0, 255},
       {70, 0, 0, 255, 10, 0, 0, 255}},
      {"4 rows to 3: every new row is whole",
       1,
       4,
       1,
       3,
       {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
       {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
  };
  for (const ResizeCase& c : cases) ExpectResized(c, PixelWork::Shrink(c.rgba, c.w, c.h, c.ow, c.oh));
}

TEST(PixelWork, EnlargeBlendsBetweenPixelCentresWithoutDarkeningEdges) {
  // From 2 to 4, the new centres fall at -0.25, 0.25, 0.75 and 1.25 in old pixels. The outer two
  // hold to the edge, the inner two give 0.25 * 255 = 64 and 0.75 * 255 = 191.
  const ResizeCase cases[] = {
      {"black and white: a ramp between the centres, the ends kept",
       2,
       1,
       4,
       1,
       {0, 0, 0, 255, 255, 255, 255, 255},
       {0, 0, 0, 255, 64, 64, 64, 255, 191, 191, 191, 255, 255, 255, 255, 255}},
      {"a transparent neighbour fades alpha but keeps the colour",
       2,
       1,
       4,
       1,
       {255, 128, 0, 255, 0, 0, 0, 0},
       {255, 128, 0, 255, 255, 128, 0, 191, 255, 128, 0, 64, 0, 0, 0, 0}},
      {"one pixel fills the whole new picture", 1, 1, 2, 3, {10, 20, 30, 200}, {10, 20, 30, 200, 10, 20, 30, 200,
                                                                                10, 20, 30, 200, 10, 20, 30, 200,
                                                                                10, 20, 30, 200, 10, 20, 30, 200}},
  };
  for (const ResizeCase& c : cases) ExpectResized(c, PixelWork::Enlarge(c.rgba, c.w, c.h, c.ow, c.oh));
}

}  // namespace
