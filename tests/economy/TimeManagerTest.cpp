/*
 * Checks the TimeManager functions for stamps, countdown text and calendar days against a wall
 * clock that each test sets by hand. Most tests walk a table of cases, set the fake clock and
 * compare one result exactly, so nothing depends on when the tests run. Stamps are doubles holding
 * whole seconds, and expected values are built from local date text rather than typed as numbers,
 * apart from a few fixed ones.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "economy/TimeManager.h"
#include "platform/core/WallClock.h"

namespace {

class TimeManagerTest : public ::testing::Test {
 protected:
  // The fake clock is set through static calls and belongs to no test object, so it has to be
  // undone here or the next test would start with it.
  void TearDown() override { WallClock::UseSystem(); }
  // The text must be a valid date and time, since the parsed result is dereferenced without a
  // check.
  static double At(const char* text) { return *WallClock::Parse(text); }
};

TEST_F(TimeManagerTest, TimeStampsAreWholeLocalSecondsSince1970) {
  struct Case {
    double clock;
    double stamp;
  };
  const Case cases[] = {
      {At("1970-01-01 00:00:00"), 0},
      {At("2025-12-17 19:33:20"), 1766000000},
      {At("2025-12-17 19:33:20") + 0.999, 1766000000},  // the fraction is dropped
      {-0.5, -1},                                       // before 1970 it still floors
      {At("2024-02-29 23:59:59"), At("2024-02-29 23:59:59")},
  };
  for (const Case& c : cases) {
    WallClock::SetFake(c.clock);
    EXPECT_EQ(TimeManager::NowTimeTimeStamp(), c.stamp) << WallClock::Format(c.clock);
  }
  // The clock goes from 10:00:00.1 to 10:00:00.9, which stays within one second; a larger step
  // would cross into the next.
  WallClock::SetFake(At("2026-12-23 10:00:00") + 0.1);
  double first = TimeManager::NowTimeTimeStamp();
  WallClock::Advance(0.8);
  EXPECT_EQ(TimeManager::NowTimeTimeStamp(), first) << "two stamps in the same second are equal";

  LocalDateTime date = TimeManager::ConvertTimestamptoDate(At("2024-02-29 12:34:56"));
  EXPECT_EQ(date.year, 2024);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 29);
  EXPECT_EQ(date.hour, 12);
  EXPECT_EQ(date.minute, 34);
  EXPECT_EQ(date.second, 56);
  EXPECT_EQ(TimeManager::ConvertDateToTimestamp(date), At("2024-02-29 12:34:56"));
}

TEST_F(TimeManagerTest, ElapsedSecondsAndAddedSeconds) {
  const double now = At("2026-12-23 10:00:00");
  WallClock::SetFake(now);
  // The span is the clock minus the stamp, so a stamp in the past counts as positive. RemainTime
  // below runs the other way: there a stamp ahead is positive.
  EXPECT_EQ(TimeManager::RemainTimeStamp(now - 5), 5);
  EXPECT_EQ(TimeManager::RemainTimeStamp(now + 30), -30) << "a stamp ahead gives a negative span";

  struct Case {
    double add;
    double result;
  };
  // The sum is floored, not rounded or truncated: adding 0.4 stays at now, while adding -0.4 falls
  // to now - 1.
  const Case cases[] = {{600, now + 600}, {0, now}, {0.4, now}, {-0.4, now - 1}, {86400 * 365.0, now + 86400 * 365.0}};
  for (const Case& c : cases) EXPECT_EQ(TimeManager::AddTimeStampSeconds(now, c.add), c.result) << c.add;
}

TEST_F(TimeManagerTest, CountdownTextDropsDaysAndGivesMinutesAndSecondsTwoDigits) {
  const double now = At("2026-12-23 10:00:00");
  struct Case {
    double clock;  // the wall clock
    double ahead;  // stamp minus the clock's whole second
    const char* text;
  };
  // Hours show only when there are some, and whole days fall away: 25 hours leave 1:00:00. For a
  // negative span each part keeps its own sign, so -65 s splits into -1 minute and -5 seconds.
  const Case cases[] = {
      {now, 59 * 60 + 59, "59:59"},
      {now, 3600, "1:00:00"},
      {now, 25 * 3600, "1:00:00"},
      {now, 9 * 60 + 5, "9:05"},
      {now, 10 * 60 + 7, "10:07"},
      {now, 3600 + 1, "1:00:01"},
      {now, 2 * 3600 + 11 * 60 + 7, "2:11:07"},
      {now, 0, "0:00"},
      {now, -65, "-1:-5"},
      {now + 0.5, 3601, "1:00:00"},  // half a second gone: 1:00:00.5 left
      {now + 0.5, 3600, "59:59"},    // 59:59.5 left
  };
  for (const Case& c : cases) {
    WallClock::SetFake(c.clock);
    EXPECT_EQ(TimeManager::RemainTime(std::floor(c.clock) + c.ahead), c.text) << c.ahead << " s ahead";
  }
}

TEST_F(TimeManagerTest, ADayIsALocalCalendarDate) {
  EXPECT_EQ(TimeManager::DayText(TimeManager::ConvertTimestamptoDate(At("2026-01-02 03:04:05"))), "20260102");
  struct Case {
    const char* board;
    const char* now;
    bool otherDay;
  };
  // Dates are compared, not spans: 86399 seconds within one date is the same day, one second
  // across midnight is another. The last case shares month and day, so the year must count too.
  const Case cases[] = {
      {"2026-12-23 00:00:00", "2026-12-23 23:59:59", false},
      {"2026-12-23 23:59:59", "2026-12-24 00:00:00", true},
      {"2026-12-24 08:00:00", "2026-12-23 09:00:00", true},  // the clock moved back a day
      {"2025-12-31 12:00:00", "2026-12-31 12:00:00", true},
  };
  for (const Case& c : cases) {
    WallClock::SetFake(At(c.now));
    EXPECT_EQ(TimeManager::IsOtherDay(At(c.board)), c.otherDay) << c.board << " / " << c.now;
  }
}

TEST_F(TimeManagerTest, StampsFromADamagedFileStayInsideTheCalendar) {
  WallClock::SetFake(At("2026-12-23 10:00:00"));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(TimeManager::ConvertTimestamptoDate(1e300).year, 9999);
  EXPECT_EQ(TimeManager::ConvertTimestamptoDate(-inf).year, 1);
  EXPECT_EQ(TimeManager::ConvertTimestamptoDate(nan).year, 1970);
  // Both sums must end on the same latest stamp; without a limit 1e300 and 1e301 would differ.
  EXPECT_EQ(TimeManager::AddTimeStampSeconds(1e300, 600), TimeManager::AddTimeStampSeconds(1e301, 0));
  EXPECT_FALSE(TimeManager::RemainTime(nan).empty());
  EXPECT_FALSE(TimeManager::RemainTime(inf).empty());
}

}  // namespace
