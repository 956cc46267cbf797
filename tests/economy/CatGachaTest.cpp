/*
 * Checks GachaGrade on the table from MakeGachaProb, without booting a game, at the borders
 * between grades and at the ends of the range.
 */
#include <gtest/gtest.h>

#include "economy/CatGacha.h"

namespace {

TEST(CatGachaGrade, BoundariesOfBothTables) {
  const GachaProbTable table = MakeGachaProb();
  struct Case {
    int type;
    float value;
    int grade;
  };
  // A border belongs to the higher grade: 0.7339 gives 1 and 0.734 gives 2 for type 0. 1.0 is
  // outside both tables and gives -1.
  const Case cases[] = {
      {0, 0.0f, 0},    {0, 0.4339f, 0}, {0, 0.434f, 1},  {0, 0.7339f, 1}, {0, 0.734f, 2}, {0, 0.954f, 3},
      {0, 0.9979f, 3}, {0, 0.998f, 4},  {0, 0.9999f, 4}, {0, 1.0f, -1},   {1, 0.0f, 1},   {1, 0.1999f, 1},
      {1, 0.2f, 2},    {1, 0.58f, 3},   {1, 0.958f, 4},  {1, 0.9999f, 4}, {1, 1.0f, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GachaGrade(table, c.type, c.value), c.grade) << "type " << c.type << " value " << c.value;
}

}  // namespace
