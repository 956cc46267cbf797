#pragma once

#include <optional>
#include <string>
#include <string_view>

// A calendar date and time of day on the local wall clock.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

// The local wall clock that time stamps read. It follows the system clock, or,
// for tests and scripted runs, a fake clock that moves only when advanced.
// Seconds here count local time since 1970-01-01 00:00:00 (no time zone).
class WallClock {
 public:
  static double NowSeconds();
  static LocalDateTime Now();

  static void UseSystem();
  static void SetFake(double localSeconds);
  static bool IsFake();
  // Moves the fake clock; with the system clock it shifts an offset instead.
  static void Advance(double seconds);

  static double ToSeconds(const LocalDateTime& t);
  static LocalDateTime FromSeconds(double localSeconds);
  // "YYYY-MM-DD HH:MM:SS"
  static std::optional<double> Parse(std::string_view text);
  static std::string Format(double localSeconds);
};
