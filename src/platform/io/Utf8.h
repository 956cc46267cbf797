/*
 * Encodes a code point as one to four bytes, choosing the shortest form by range; the first byte's
 * high bits tell the length.
 */
#pragma once

#include <string>

// Appends one Unicode character (up to U+10FFFF) to a UTF-8 string.
inline void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // 0x20AC, for example, splits into 2, 2 and 0x2C and becomes E2 82 AC.
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}
