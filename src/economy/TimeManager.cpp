#include "economy/TimeManager.h"

#include <cmath>
#include <cstdio>

namespace {

// The calendar's range, 0001-01-01 00:00:00 to 9999-12-31 23:59:59.999, in
// milliseconds from 1970. A stamp read from a file can hold anything.
constexpr double kMinMs = -62135596800000.0;
constexpr double kMaxMs = 253402300799999.0;

double Clamp(double ms) { return ms < kMinMs ? kMinMs : ms > kMaxMs ? kMaxMs : ms; }

// Seconds as whole milliseconds inside the calendar, rounded half away from
// zero like the calendar's own second arithmetic.
double ToMilliseconds(double seconds) {
  if (std::isnan(seconds)) return 0.0;
  return Clamp(std::round(seconds * 1000.0));
}

double DateMilliseconds(const LocalDateTime& date) { return ToMilliseconds(WallClock::ToSeconds(date)); }

}  // namespace

LocalDateTime TimeManager::NowTimeDateTime() {
  return WallClock::FromSeconds(ToMilliseconds(WallClock::NowSeconds()) / 1000.0);
}

double TimeManager::NowTimeTimeStamp() { return ConvertDateToTimestamp(NowTimeDateTime()); }

double TimeManager::ConvertDateToTimestamp(const LocalDateTime& date) { return std::floor(WallClock::ToSeconds(date)); }

LocalDateTime TimeManager::ConvertTimestamptoDate(double timestamp) {
  return WallClock::FromSeconds(ToMilliseconds(timestamp) / 1000.0);
}

double TimeManager::RemainTimeStamp(double timeStamp) { return NowTimeTimeStamp() - timeStamp; }

double TimeManager::AddTimeStampSeconds(double timeStamp, double addSecond) {
  double ms = Clamp(ToMilliseconds(timeStamp) + ToMilliseconds(addSecond));
  return std::floor(ms / 1000.0);
}

std::string TimeManager::RemainTime(double timeStamp) {
  // Components of the span truncate toward zero, so a past stamp reads negative.
  long long span = (long long)(ToMilliseconds(timeStamp) - DateMilliseconds(NowTimeDateTime()));
  long long hours = span / 3600000 % 24;
  long long minutes = span / 60000 % 60;
  long long seconds = span / 1000 % 60;
  char text[64];
  // Minutes after hours, and seconds, always have two digits: "10:07", "1:00:01".
  if (hours < 1)
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}

std::string TimeManager::DayText(const LocalDateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year % 10000, date.month % 100, date.day % 100);
  return text;
}

bool TimeManager::IsOtherDay(double timeStamp) {
  return DayText(ConvertTimestamptoDate(timeStamp)) != DayText(NowTimeDateTime());
}
