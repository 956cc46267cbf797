/*
 * Builds, edits, writes and parses JSON trees. Parse hands the text to a JsonParser, which walks
 * it once by recursive descent: its methods start at pos_, move it past what they read, and return
 * false once Fail has stored a message, which callers pass straight up to Document. WriteTo goes
 * the other way, recursing through the tree and appending to one shared string. Numbers travel as
 * text in both directions, so they are never rounded. The parser reads the caller's text through a
 * view, but the tree it returns owns its strings.
 */
#include "platform/io/Json.h"

#include <cstdint>
#include <unordered_set>

Json Json::Bool(bool value) {
  Json j;
  j.type_ = Type::Bool;
  j.bool_ = value;
  return j;
}

Json Json::Number(std::string text) {
  Json j;
  j.type_ = Type::Number;
  j.text_ = std::move(text);
  return j;
}

Json Json::String(std::string text) {
  Json j;
  j.type_ = Type::String;
  j.text_ = std::move(text);
  return j;
}

Json Json::Array() {
  Json j;
  j.type_ = Type::Array;
  return j;
}

Json Json::Object() {
  Json j;
  j.type_ = Type::Object;
  return j;
}

const Json* Json::Find(std::string_view key) const {
  for (const auto& [name, value] : members_)
    if (name == key) return &value;
  return nullptr;
}

Json& Json::Push(Json value) {
  items_.push_back(std::move(value));
  return items_.back();
}

// Replaces the value in place when the name exists, so the member keeps its position, and
// otherwise adds it at the end. The returned reference, like those of Push and Append, holds only
// until the vector behind it grows.
Json& Json::Set(std::string key, Json value) {
  for (auto& [name, old] : members_) {
    if (name == key) {
      old = std::move(value);
      return old;
    }
  }
  members_.emplace_back(std::move(key), std::move(value));
  return members_.back().second;
}

// Skips the search that Set makes, so building a large object stays linear. The name should be
// new: Find returns the first match and would hide a second one.
Json& Json::Append(std::string key, Json value) {
  members_.emplace_back(std::move(key), std::move(value));
  return members_.back().second;
}

namespace {

void WriteString(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += hex[u >> 4];
          out += hex[u & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

bool IsScalar(const Json& j) { return j.type() != Json::Type::Array && j.type() != Json::Type::Object; }

}  // namespace

void Json::WriteTo(std::string& out, int indent) const {
  switch (type_) {
    case Type::Null: out += "null"; return;
    case Type::Bool: out += bool_ ? "true" : "false"; return;
    case Type::Number: out += text_; return;
    case Type::String: WriteString(out, text_); return;
    case Type::Array:
    case Type::Object: break;
  }
  bool array = type_ == Type::Array;
  std::size_t count = array ? items_.size() : members_.size();
  bool flat = true;
  // One nested array or object spreads the whole container over lines: [1, 2] stays on one line,
  // while [[1], 2] puts each element on its own, the inner [1] still flat. An empty container
  // counts as flat and comes out as [] or {}.
  for (const auto& item : items_) flat = flat && IsScalar(item);
  for (const auto& member : members_) flat = flat && IsScalar(member.second);
  out += array ? '[' : '{';
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += flat ? ", " : ",";
    if (!flat) {
      out += '\n';
      out.append(static_cast<std::size_t>(indent + 2), ' ');
    }
    if (array) {
      items_[i].WriteTo(out, indent + 2);
    } else {
      WriteString(out, members_[i].first);
      out += ": ";
      members_[i].second.WriteTo(out, indent + 2);
    }
  }
  if (!flat && count > 0) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
  }
  out += array ? ']' : '}';
}

std::string Json::Write() const {
  std::string out;
  WriteTo(out, 0);
  out += '\n';
  return out;
}

namespace {

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  // Serves one call per parser, since pos_ is not reset. Whitespace after the value is allowed,
  // other text is not; error may be null and is written only on failure.
  std::optional<Json> Document(std::string* error) {
    Json value;
    bool ok = Value(value, 0);
    if (ok) {
      Skip();
      if (pos_ < text_.size()) ok = Fail("unexpected text after the document");
    }
    if (!ok) {
      if (error) *error = error_;
      return std::nullopt;
    }
    return value;
  }

 private:
  bool Fail(const std::string& what) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = "JSON: " + what + " at line " + std::to_string(line) + ", column " + std::to_string(column);
    return false;
  }

  void Skip() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  bool Literal(std::string_view word) {
    // Only the word itself is compared: in nullx the x is left for the caller, which refuses it.
    if (text_.substr(pos_, word.size()) != word) return Fail("unknown word");
    pos_ += word.size();
    return true;
  }

  bool Value(Json& out, int depth) {
    // The document's own value is at depth 0 and each enclosing array or object adds one; the
    // limit bounds this recursion and with it the stack.
    if (depth > 256) return Fail("nesting too deep");
    Skip();
    if (pos_ >= text_.size()) return Fail("unexpected end of text");
    char c = text_[pos_];
    switch (c) {
      case 'n': out = Json(); return Literal("null");
      case 't': out = Json::Bool(true); return Literal("true");
      case 'f': out = Json::Bool(false); return Literal("false");
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = Json::String(std::move(s));
        return true;
      }
      case '[': {
        ++pos_;
        out = Json::Array();
        Skip();
        if (pos_ < text_.size() && text_[pos_] == ']') {
          ++pos_;
          return true;
        }
        for (;;) {
          Json item;
          // After a comma another value must follow: in [1,] this call meets the ']' and fails on
          // it.
          if (!Value(item, depth + 1)) return false;
          out.Push(std::move(item));
          Skip();
          if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
          }
          if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
          }
          return Fail("expected ',' or ']'");
        }
      }
      case '{': {
        ++pos_;
        out = Json::Object();
        Skip();
        if (pos_ < text_.size() && text_[pos_] == '}') {
          ++pos_;
          return true;
        }
        std::unordered_set<std::string> seen;
        for (;;) {
          Skip();
          if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a member name");
          std::string key;
          if (!String(key)) return false;
          // The set keeps its own copy of the name, so key can still be moved below. With
          // duplicates refused here, Append needs no search.
          if (!seen.insert(key).second) return Fail("member \"" + key + "\" appears twice");
          Skip();
          if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':'");
          ++pos_;
          Json value;
          if (!Value(value, depth + 1)) return false;
          out.Append(std::move(key), std::move(value));
          Skip();
          if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
          }
          if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
          }
          return Fail("expected ',' or '}'");
        }
      }
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return NumberText(out);
        return Fail(std::string("unexpected character '") + c + "'");
    }
  }

  bool NumberText(Json& out) {
    std::size_t start = pos_;
    auto digits = [&] {
      std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (text_[pos_] == '-') ++pos_;
    // A leading 0 stands alone, as JSON requires: 01 reads as 0, and the 1 is left for the caller
    // to refuse.
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (!digits()) {
      return Fail("bad number");
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (!digits()) return Fail("bad number");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) return Fail("bad number");
    }
    out = Json::Number(std::string(text_.substr(start, pos_ - start)));
    return true;
  }

  // Builds the value digit by digit, up to 0xffff: 00e9 ends as 14 * 16 + 9 = 233.
  bool Hex4(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= text_.size()) return Fail("unexpected end of text in \\u escape");
      char c = text_[pos_++];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return Fail("bad \\u escape");
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
  }

  // The highest bits go in the first byte and six bits in each byte after it: 233 takes the
  // two-byte form, 0xc0 | 3 and 0x80 | 41, which is c3 a9. String passes in no surrogates and
  // nothing above 0x10ffff.
  static void Utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xc0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xe0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    }
  }

  // Entered with pos_ on the opening quote; on success pos_ is just past the closing one.
  bool String(std::string& out) {
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Fail("unterminated string");
      char c = text_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return Fail("unterminated string");
      char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp;
          if (!Hex4(cp)) return false;
          // Characters above 0xffff come as two escapes that carry ten bits each: d83d and de00
          // give 0x10000 + (0x3d << 10) + 0x200 = 0x1f600. Either half without the other is
          // refused, as it is no character.
          if (cp >= 0xd800 && cp < 0xdc00) {
            std::uint32_t low;
            if (text_.substr(pos_, 2) != "\\u") return Fail("lone surrogate in \\u escape");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xdc00 || low >= 0xe000) return Fail("bad surrogate pair");
            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
          } else if (cp >= 0xdc00 && cp < 0xe000) {
            return Fail("lone surrogate in \\u escape");
          }
          Utf8(out, cp);
          break;
        }
        default: return Fail(std::string("bad escape '\\") + e + "'");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, std::string* error) { return JsonParser(text).Document(error); }
