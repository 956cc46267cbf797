#pragma once

#include <system_error>

// Floating-point numbers to and from text, as std::to_chars and
// std::from_chars write and read them: the shortest digits that read back to
// the same bits, in fixed or scientific form. The web build's standard
// library lacks the floating-point overloads; its <charconv> shim calls these.
namespace FloatChars {

enum class Form { Shortest, Fixed, Scientific };

struct Result {
  char* ptr;
  std::errc ec;
};
struct ParseResult {
  const char* ptr;
  std::errc ec;
};

Result Write(char* first, char* last, double value, Form form);
Result Write(char* first, char* last, float value, Form form);

// Reads a decimal number the way std::from_chars does with the general
// format: an optional '-', no '+' and no leading spaces, "inf" and "nan" in any
// case. `value` changes only on success.
ParseResult Read(const char* first, const char* last, double& value);
ParseResult Read(const char* first, const char* last, float& value);

}  // namespace FloatChars
