#include "platform/web/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace FloatChars {
namespace {

template <class F>
F ReadBack(const char* text) {
  if constexpr (sizeof(F) == 4)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest decimal digits of a finite, non-zero |value| that read back to
// the same bits, and the exponent of the first digit: value = d.ddd x 10^exp.
// Among digits of that length, the closest to the value: the correctly
// rounded ones, or where those miss (just above a power of two, where the
// numbers below lie closer together) their neighbour in the last digit.
template <class F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
  constexpr int maxDigits = sizeof(F) == 4 ? 9 : 17;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
    const char* e = std::strchr(text, 'e');
    std::string rounded;
    for (const char* c = text; c < e; ++c)
      if (*c != '.') rounded += *c;
    int first = std::atoi(e + 1);
    unsigned long long mantissa = std::stoull(rounded);
    for (long long delta : {0LL, 1LL, -1LL}) {
      unsigned long long candidate = mantissa + (unsigned long long)delta;
      if (candidate == 0) continue;
      std::string candidateDigits = std::to_string(candidate);
      std::string candidateText = candidateDigits + "e" + std::to_string(first - (precision - 1));
      if (ReadBack<F>(candidateText.c_str()) != value && precision < maxDigits) continue;
      // 999 + 1 has one digit more: the first digit's exponent moves up.
      exponent = first + int(candidateDigits.size()) - precision;
      digits = candidateDigits;
      while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
      return;
    }
  }
}

// The plain form with as few decimals as read back the same: a whole number
// is written with all its exact digits, as printf's "%.0f" does.
std::string Fixed(double magnitude, const std::string& digits, int exponent) {
  int n = int(digits.size());
  if (exponent >= 0) {
    if (n - 1 <= exponent) {
      char text[400];
      std::snprintf(text, sizeof text, "%.0f", magnitude);
      return text;
    }
    return digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  }
  return "0." + std::string(size_t(-exponent - 1), '0') + digits;
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += exponent < 0 ? "e-" : "e+";
  int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

template <class F>
Result WriteAny(char* first, char* last, F value, Form form) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    std::string digits = "0";
    int exponent = 0;
    if (value != 0) ShortestDigits(std::fabs(value), digits, exponent);
    std::string fixed = Fixed(std::fabs(double(value)), digits, exponent), scientific = Scientific(digits, exponent);
    // The plain form wins ties, as std::to_chars does.
    if (form == Form::Fixed || (form == Form::Shortest && fixed.size() <= scientific.size()))
      text = fixed;
    else
      text = scientific;
    if (std::signbit(value)) text.insert(text.begin(), '-');
  }
  if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// How much of [first, last) a decimal number takes: [-]digits[.digits][e[+-]digits],
// or inf, infinity, nan, nan(chars), in any case. 0 when none.
size_t NumberLength(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto word = [&](const char* w) {
    size_t n = std::strlen(w);
    if (size_t(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != w[i]) return false;
    p += n;
    return true;
  };
  if (word("infinity") || word("inf")) return size_t(p - first);
  if (word("nan")) {
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q < last && *q == ')') p = q + 1;
    }
    return size_t(p - first);
  }
  const char* digitsStart = p;
  while (p < last && IsDigit(*p)) ++p;
  bool any = p > digitsStart;
  if (p < last && *p == '.') {
    const char* q = p + 1;
    while (q < last && IsDigit(*q)) ++q;
    if (q > p + 1 || any) {
      any = any || q > p + 1;
      p = q;
    }
  }
  if (!any) return 0;
  if (p < last && (*p | 0x20) == 'e') {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    const char* expStart = q;
    while (q < last && IsDigit(*q)) ++q;
    if (q > expStart) p = q;
  }
  return size_t(p - first);
}

template <class F>
ParseResult ReadAny(const char* first, const char* last, F& value) {
  size_t length = NumberLength(first, last);
  if (length == 0) return {first, std::errc::invalid_argument};
  std::string text(first, length);
  errno = 0;
  char* end = nullptr;
  F parsed = sizeof(F) == 4 ? F(std::strtof(text.c_str(), &end)) : F(std::strtod(text.c_str(), &end));
  if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {first + length, std::errc::result_out_of_range};
  value = parsed;
  return {first + length, std::errc()};
}

}  // namespace

Result Write(char* first, char* last, double value, Form form) { return WriteAny(first, last, value, form); }
Result Write(char* first, char* last, float value, Form form) { return WriteAny(first, last, value, form); }
ParseResult Read(const char* first, const char* last, double& value) { return ReadAny(first, last, value); }
ParseResult Read(const char* first, const char* last, float& value) { return ReadAny(first, last, value); }

}  // namespace FloatChars
