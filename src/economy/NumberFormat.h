#pragma once

#include <string>

// How the game writes amounts, rates and costs for the player: the general
// decimal form of a double, the same in every label and pop-up.
class NumberFormat {
 public:
  // Up to 15 significant digits, "." as decimal point, no group separators,
  // no trailing zeros; exponent form ("1E+15", "1E-05") when the decimal
  // exponent is 15 or more, or -5 or less. Never abbreviated (no K or M).
  static std::string General(double value);
  // A level label: "Lv. " and the level.
  static std::string Level(int level);
};
