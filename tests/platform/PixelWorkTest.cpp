// Shrinking pictures for the software renderer's copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/PixelWork.h"

namespace {

struct ShrinkCase {
  const char* what;
  int w, h, ow, oh;
  std::vector<uint8_t> rgba, expected;
};

TEST(PixelWork, ShrinkAveragesTheAreaEachNewPixelCovers) {
  const ShrinkCase cases[] = {
      {"2 x 2 to one: the mean colour", 2, 2, 1, 1,
       {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 100, 100, 100, 255},
       {75, 75, 75, 255}},
      {"a transparent neighbour thins alpha but keeps the colour", 2, 1, 1, 1,
       {255, 128, 0, 255, 0, 0, 0, 0},
       {255, 128, 0, 128}},
      {"3 to 2: the middle pixel is shared half and half", 3, 1, 2, 1,
       {90, 0, 0, 255, 30, 0, 0, 255, 0, 0, 0, 255},
       {70, 0, 0, 255, 10, 0, 0, 255}},
      {"4 rows to 3: every new row is whole", 1, 4, 1, 3,
       {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
       {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
  };
  for (const ShrinkCase& c : cases) {
    std::vector<uint8_t> got = PixelWork::Shrink(c.rgba, c.w, c.h, c.ow, c.oh);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1) << c.what << ", byte " << i;
  }
}

}  // namespace
