#pragma once

#include <string>

#include "platform/core/WallClock.h"
#include "startup/Singleton.h"

// Turns the local wall clock into the time stamps kept in the player's records
// (whole seconds since 1970-01-01 00:00:00, read as plain calendar values with
// no time zone) and into the countdown texts of the boost buttons.
//
// The operations are static so the records and formulas work without a scene;
// the component only registers the manager like the others.
class TimeManager : public Manager<TimeManager> {
 public:
  static LocalDateTime NowTimeDateTime();
  static double NowTimeTimeStamp();

  static double ConvertDateToTimestamp(const LocalDateTime& date);
  static LocalDateTime ConvertTimestamptoDate(double timestamp);

  // Seconds elapsed since timeStamp (negative if it lies ahead).
  static double RemainTimeStamp(double timeStamp);
  static double AddTimeStampSeconds(double timeStamp, double addSecond);

  // "m:s" under an hour, else "h:m:s", no leading zeros; whole days are dropped.
  static std::string RemainTime(double timeStamp);

  // The calendar date as "yyyyMMdd".
  static std::string DayText(const LocalDateTime& date);
  // True when timeStamp falls on another local date than now.
  static bool IsOtherDay(double timeStamp);
};
