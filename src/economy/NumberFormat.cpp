/*
 * Builds the general form by letting snprintf round to 15 digits, then laying out those digits by
 * hand according to the decimal exponent.
 */
#include "economy/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string NumberFormat::General(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";  // also for -0

  // Rounding to 15 digits first fixes the exponent: 999999999999999.9
  // rounds up to 1E+15 and is written in exponent form.
  char buf[40];
  // One digit before the point and 14 after make 15: 0.1 + 0.2 becomes 3.00000000000000e-01, so
  // digits ends as "3", exponent is -1 and the result is "0.3".
  std::snprintf(buf, sizeof buf, "%.14e", value);
  const char* p = buf;
  std::string out;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent >= 15 || exponent <= -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  // For 0.00012 the exponent is -4, giving three zeros before "12".
  if (exponent < 0) return out + "0." + std::string(size_t(-exponent - 1), '0') + digits;
  size_t whole = size_t(exponent) + 1;
  // For 1500 the digits are "15" and whole is 4, so two zeros are appended.
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string NumberFormat::Level(int level) { return "Lv. " + std::to_string(level); }
