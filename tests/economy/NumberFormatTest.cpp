// Include only the tested class's header.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "economy/NumberFormat.h"

namespace {

struct Case {
  double value;
  const char* text;
};

TEST(NumberFormatTest, GeneralFormAcrossItsBoundaries) {
  const Case cases[] = {
      {1500, "1500"},
      {2500, "2500"},
      {2.5, "2.5"},
      {0.5, "0.5"},
      {0, "0"},
      {-0.0, "0"},
      {-1500, "-1500"},
      {-2.5, "-2.5"},
      // Whole values never get a point; 15 digits stay in fixed form.
      {100, "100"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      // From the 15th power of ten the exponent form takes over.
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {-1e15, "-1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e100, "1E+100"},
      // Rounding to 15 digits can carry into the next power of ten.
      {999999999999999.9, "1E+15"},
      // Small values: fixed down to the fourth place, exponent below.
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1e-5, "1E-05"},
      {0.000015, "1.5E-05"},
      {-1e-5, "-1E-05"},
      {1e-300, "1E-300"},
      // At most 15 significant digits, trailing zeros dropped.
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {12345.678901234567, "12345.6789012346"},
      {1.05, "1.05"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberFormat::General(c.value), c.text) << "value " << c.value;
}

TEST(NumberFormatTest, LevelLabel) {
  EXPECT_EQ(NumberFormat::Level(1), "Lv. 1");
  EXPECT_EQ(NumberFormat::Level(30), "Lv. 30");
}

}  // namespace
