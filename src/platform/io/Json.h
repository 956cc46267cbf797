#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON document: a small reader and writer for tools and test data. Numbers
// keep their text, so the reader of a number decides its type and nothing is
// lost on the way; object members keep their order.
class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Json() = default;
  static Json Bool(bool value);
  // `text` must be a JSON number, such as std::to_chars writes.
  static Json Number(std::string text);
  static Json String(std::string text);
  static Json Array();
  static Json Object();

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool AsBool() const { return bool_; }
  // The number's text, or the string's content.
  const std::string& Text() const { return text_; }
  const std::vector<Json>& Items() const { return items_; }
  const std::vector<std::pair<std::string, Json>>& Members() const { return members_; }
  // Member `key` of an object, or null if there is none.
  const Json* Find(std::string_view key) const;

  Json& Push(Json value);
  Json& Set(std::string key, Json value);
  // Appends a member without looking for one of the same name.
  Json& Append(std::string key, Json value);

  // Arrays and objects that hold only scalars go on one line; others get one
  // element per line, indented by two spaces a level.
  std::string Write() const;

  // Parses a whole document; on failure returns nothing and says what is
  // wrong at which line and column. Nesting deeper than 256 levels is refused.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

 private:
  void WriteTo(std::string& out, int indent) const;

  Type type_ = Type::Null;
  bool bool_ = false;
  std::string text_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};
