/*
 * Converts bytes to Base64 text and back. Encoding takes whole three-byte groups through a table
 * built at compile time, then finishes one or two left-over bytes digit by digit with "=" padding.
 * Decoding walks the text once, gathering four digits at a time, and stops at the first character
 * that breaks the grammar. There is no shared mutable state; both directions use just constant
 * tables and locals.
 */
#include "platform/io/nrbf/Base64.h"

namespace base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12 bits, the first in the low byte.
struct Pairs {
  std::uint16_t of[4096];
  constexpr Pairs() : of() {
    for (int v = 0; v < 4096; ++v)
      of[v] = std::uint16_t(std::uint8_t(kAlphabet[v >> 6]) | std::uint8_t(kAlphabet[v & 63]) << 8);
  }
};
constexpr Pairs kPairs;

// Returns -1 for a character outside the alphabet. "=" is among these, so Decode has to handle
// padding before it asks for a digit.
int Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Describe(char c) {
  // Unsigned, so that a byte from 0x80 up gives a hex index of 0 to 15 and not a negative one.
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  static const char hex[] = "0123456789abcdef";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.resize((bytes.size() + 2) / 3 * 4);
  std::size_t o = 0, i = 0;
  const std::uint8_t* in = bytes.data();
  char* to = out.data();
  // Three bytes at a time, four characters as two pairs from the table.
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
    // Bytes 4D 61 6E make v = 0x4D616E; entry 0x4D6 holds "TW" and entry 0x16E holds "Fu", giving
    // "TWFu".
    std::uint32_t four = std::uint32_t(kPairs.of[v >> 12]) | std::uint32_t(kPairs.of[v & 4095]) << 16;
    to[o] = char(four), to[o + 1] = char(four >> 8), to[o + 2] = char(four >> 16), to[o + 3] = char(four >> 24);
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing low bytes count as zero: the single byte 4D gives digits 19 and 16, so "TQ==".
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out[o++] = '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0;   // digits in the current group of four
  int padding = 0;  // "=" in the current group
  bool done = false;
  std::size_t padAt = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsSpace(c)) continue;
    if (done) return fail("invalid Base64: " + Describe(c) + " after the end at character " + std::to_string(i));
    if (c == '=') {
      if (filled < 2)
        return fail("invalid Base64: '=' at character " + std::to_string(i) + " comes too early in its group");
      if (padding == 0) padAt = i;
      if (filled + ++padding == 4) {
        // Two digits carry 12 bits, of which 4 are surplus; three carry 18, of which 2 are
        // surplus. The shifts drop them.
        if (filled == 2) {
          out.push_back(static_cast<std::uint8_t>(group >> 4));
        } else {
          out.push_back(static_cast<std::uint8_t>(group >> 10));
          out.push_back(static_cast<std::uint8_t>(group >> 2));
        }
        done = true;
      }
      continue;
    }
    int d = Digit(c);
    if (d < 0) return fail("invalid Base64: " + Describe(c) + " at character " + std::to_string(i));
    if (padding > 0) return fail("invalid Base64: data inside the '=' padding at character " + std::to_string(i));
    group = (group << 6) | static_cast<std::uint32_t>(d);
    if (++filled == 4) {
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      out.push_back(static_cast<std::uint8_t>(group >> 8));
      out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      filled = 0;
    }
  }
  if (padding > 0 && !done) return fail("invalid Base64: incomplete padding at character " + std::to_string(padAt));
  // After complete padding, filled still holds 2 or 3, hence the test of done.
  if (!done && filled != 0)
    return fail("invalid Base64: the text ends inside a group of four (" + std::to_string(filled) +
                " characters left over)");
  return out;
}

}  // namespace base64
