// The web build writes and reads floating-point numbers through FloatChars;
// natively it must agree with the standard library digit for digit.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/web/FloatChars.h"

namespace {

// Finite test values for float or double: hand-picked edge cases first, then random ones. Bits is
// the unsigned integer as wide as F, so random bits can be turned straight into a number.
template <class F>
std::vector<F> Samples() {
  using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
  // Some entries differ by type: 5e-324 is the smallest double but becomes 0 as a float, and 0.2 +
  // 0.1 as doubles needs 17 digits, 0.30000000000000004.
  std::vector<F> values = {F(0),
                           F(-0.0),
                           F(0.1),
                           F(0.2) + F(0.1),
                           F(1),
                           F(-1),
                           F(100),
                           F(1e21),
                           F(1e20),
                           F(123456789),
                           F(1766000000),
                           F(1e-6),
                           F(1e-7),
                           F(5e-324),
                           std::numeric_limits<F>::max(),
                           std::numeric_limits<F>::lowest(),
                           std::numeric_limits<F>::min(),
                           std::numeric_limits<F>::denorm_min(),
                           std::numeric_limits<F>::epsilon(),
                           F(2.5),
                           F(1.024),
                           F(2.16),
                           F(0.4339),
                           F(0.434)};
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<F>(Bits(random())));              // every exponent
  for (int i = 0; i < 20000; ++i) values.push_back(F(double(random() % 100000000) / 100.0));       // prices and amounts
  // The remainder becomes an int before 100 is taken off, as unsigned arithmetic would wrap below
  // zero. Exponents run from -100 to 99.
  for (int i = 0; i < 2000; ++i) values.push_back(F(std::ldexp(1.0, int(random() % 200) - 100)));  // powers of two
  for (int i = 0; i < 2000; ++i) values.push_back(F(std::pow(10.0, double(int(random() % 60) - 30))));
  // Random bits also make infinities and NaNs. A NaN's bit pattern does not survive being written
  // as text, so the comparison of bits after reading back would fail.
  std::erase_if(values, [](F v) { return !std::isfinite(v); });
  return values;
}

// Writes each sample in three forms with both libraries, compares the text, then reads our own
// text back and expects the very same number.
template <class F>
void ExpectSameAsStandard() {
  struct Form {
    FloatChars::Form ours;
    std::chars_format standard;
    bool plain;
  };
  // The standard library has no format name for its shortest form; it is the overload without a
  // format. The plain flag picks that call, and the empty format beside it is not used.
  const Form forms[] = {{FloatChars::Form::Shortest, {}, true},
                        {FloatChars::Form::Fixed, std::chars_format::fixed, false},
                        {FloatChars::Form::Scientific, std::chars_format::scientific, false}};
  int mismatches = 0;
  for (F value : Samples<F>()) {
    for (const Form& form : forms) {
      // Fixed form is the longest: 5e-324 takes 326 characters, "0." and 324 decimals.
      char expected[512], actual[512];
      auto s = form.plain ? std::to_chars(expected, expected + sizeof expected, value)
                          : std::to_chars(expected, expected + sizeof expected, value, form.standard);
      auto o = FloatChars::Write(actual, actual + sizeof actual, value, form.ours);
      ASSERT_EQ(s.ec, std::errc());
      ASSERT_EQ(o.ec, std::errc());
      std::string want(expected, s.ptr), got(actual, o.ptr);
      // Every mismatch is counted but only the first five are printed, so one broken rule does not
      // flood the log; the total is checked at the end.
      if (want != got && ++mismatches <= 5) ADD_FAILURE() << "wrote " << got << ", the standard library " << want;
      F back{};
      auto r = FloatChars::Read(actual, o.ptr, back);
      EXPECT_EQ(r.ec, std::errc()) << got;
      // Bits are compared because == takes -0.0 and 0.0 for equal and would miss a lost sign.
      if (std::bit_cast<std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>>(back) !=
          std::bit_cast<std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>>(value))
        ADD_FAILURE() << got << " reads back as another number";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FloatChars, WritesTheStandardLibrarysDigitsForDoubles) { ExpectSameAsStandard<double>(); }
TEST(FloatChars, WritesTheStandardLibrarysDigitsForFloats) { ExpectSameAsStandard<float>(); }

// Covers text that is whole, cut short, followed by other characters, out of range or not a number
// at all. The standard reader's answer is the expected one, so no results are listed here.
TEST(FloatChars, ReadsWhatTheStandardLibraryReads) {
  const char* cases[] = {"1",     "-2.5", "1e5",   "1E-3",  "+1",    " 1",       "",      "-",   ".",
                         ".5",    "5.",   "1e",    "1e+",   "0x10",  "inf",      "-INF",  "nan", "nan(1)",
                         "1e999", "abc",  "12abc", "1.5.2", "-.5e2", "0.000001", "1e-400"};
  for (const char* text : cases) {
    std::string s = text;
    double want = 42, got = 42;
    auto a = std::from_chars(s.data(), s.data() + s.size(), want);
    auto b = FloatChars::Read(s.data(), s.data() + s.size(), got);
    EXPECT_EQ(int(a.ec), int(b.ec)) << '"' << text << '"';
    if (a.ec == std::errc()) {
      // How far reading went matters as much as the value: "12abc" stops after 2 characters,
      // "1.5.2" after 3, and "1e" after 1 because the exponent has no digits.
      EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << '"' << text << '"';
      // NaN is not equal to itself, so for it only the error code and the end position are
      // compared.
      if (!std::isnan(want)) {
        EXPECT_EQ(want, got) << '"' << text << '"';
      }
    }
  }
}

}  // namespace
