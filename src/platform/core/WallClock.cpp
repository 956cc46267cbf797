/*
 * Keeps local time as a count of seconds and converts it to and from calendar fields and text.
 * NowSeconds picks the source: the fake value, or the system's local time plus an offset that
 * Advance builds up. The conversions meet in ToSeconds and FromSeconds, which use whole-day
 * arithmetic and no time zone. The clock state is shared by the whole process and has no locking.
 */
#include "platform/core/WallClock.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

bool fake = false;
double fakeSeconds = 0.0;
double systemOffset = 0.0;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Days since 1 March. For 1 January 1970 the year is 1969, era 4, yoe 369 and doy 306, so doe is
  // 135080 and the result 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe - 719468;
}

// The inverse of DaysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is 1
// January 1970.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = (long long)yoe + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yy + (m <= 2));
}

// Re-encodes the local calendar fields as if they had no zone, so the result jumps when daylight
// saving starts or ends.
double SystemLocalSeconds() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  LocalDateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
  double ms = double(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return WallClock::ToSeconds(dt) + ms / 1000.0;
}

}  // namespace

double WallClock::NowSeconds() { return fake ? fakeSeconds : SystemLocalSeconds() + systemOffset; }

LocalDateTime WallClock::Now() { return FromSeconds(NowSeconds()); }

void WallClock::UseSystem() {
  fake = false;
  systemOffset = 0.0;
}

void WallClock::SetFake(double localSeconds) {
  fake = true;
  fakeSeconds = localSeconds;
}

bool WallClock::IsFake() { return fake; }

void WallClock::Advance(double seconds) {
  if (fake)
    fakeSeconds += seconds;
  else
    systemOffset += seconds;
}

double WallClock::ToSeconds(const LocalDateTime& t) {
  long long days = DaysFromCivil(t.year, unsigned(t.month), unsigned(t.day));
  return double(days) * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

LocalDateTime WallClock::FromSeconds(double localSeconds) {
  double whole = std::floor(localSeconds);
  long long s = (long long)whole;
  // Rounds down for times before 1970 too: -1 second is day -1 with 86399 seconds left, or
  // 23:59:59 on 31 December 1969.
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rest = s - days * 86400;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600);
  t.minute = int(rest % 3600 / 60);
  t.second = int(rest % 60);
  t.millisecond = int(std::lround((localSeconds - whole) * 1000.0));
  // A fraction such as 0.9996 rounds to 1000, which is held at 999 instead of carrying into the
  // seconds.
  if (t.millisecond > 999) t.millisecond = 999;
  return t;
}

std::optional<double> WallClock::Parse(std::string_view text) {
  LocalDateTime t;
  // Exactly YYYY-MM-DD HH:MM:SS: no signs, no spaces, no missing digits.
  const std::string_view shape = "0000-00-00 00:00:00";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return std::nullopt;
  std::string s(text);
  // The shape check has already made sure that all six fields are present as digits.
  std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  double seconds = ToSeconds(t);
  LocalDateTime back = FromSeconds(seconds);
  // An impossible date rolls over in the conversion: 2023-02-31 comes back as 3 March, so day and
  // month differ.
  if (back.day != t.day || back.month != t.month) return std::nullopt;  // 31 February and the like
  return seconds;
}

std::string WallClock::Format(double localSeconds) {
  LocalDateTime t = FromSeconds(localSeconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}
