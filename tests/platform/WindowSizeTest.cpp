// Where a new window opens: asked for, or shrunk to fit the display.
#include <gtest/gtest.h>

#include "platform/sdl/WindowSize.h"

namespace {

TEST(WindowSize, AWindowTooBigForTheDisplayShrinksKeepingItsShape) {
  struct Case {
    const char* what;
    WindowSize asked;
    int usableW, usableH;
    WindowSize expected;
  };
  // The limiting side sets the scale and the other follows, rounded down: height 956 gives 540 *
  // 956 / 1170 = 441, width 760 gives 600 * 760 / 1080 = 422. The 160 minimum wins over both shape
  // and display.
  const Case cases[] = {
      {"fits: as asked", {540, 1170}, 2560, 1400, {540, 1170}},
      {"a 1080-line monitor", {540, 1170}, 1920, 1040, {441, 956}},
      {"a narrow display", {1080, 600}, 800, 1200, {760, 422}},
      {"no display size known", {540, 1170}, 0, 0, {540, 1170}},
      {"never below the smallest window", {540, 1170}, 100, 100, {160, 160}},
  };
  for (const Case& c : cases) {
    WindowSize got = FitWindow(c.asked, c.usableW, c.usableH);
    EXPECT_EQ(got.width, c.expected.width) << c.what;
    EXPECT_EQ(got.height, c.expected.height) << c.what;
  }
}

}  // namespace
