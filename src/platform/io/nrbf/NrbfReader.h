#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/io/nrbf/NrbfTypes.h"

namespace nrbf {

// A damaged or unsupported stream: what is wrong and at which byte.
class Error : public std::runtime_error {
 public:
  Error(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}
  explicit Error(const std::string& what) : std::runtime_error(what), offset_(kNoOffset) {}
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// One member value or array element as read: null, a primitive, or a
// reference to an object by id. Inline objects are stored as objects of their
// own and appear here as references.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  std::int32_t ref = 0;
  // The primitive's little-endian bits; a Char's code point; a Decimal's index
  // into Document::texts.
  std::uint64_t bits = 0;
  std::size_t offset = 0;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsReference() const { return kind == Kind::Reference; }
  bool IsPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  float AsSingle() const;
  double AsDouble() const;
};

// An object of the stream: a class instance, an array or a string.
struct Object {
  enum class Kind : std::uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  RecordType record = RecordType::ClassWithId;
  std::int32_t id = 0;
  std::size_t offset = 0;
  // Class: index into Document::classes; values in member order.
  std::size_t layout = 0;
  // Array: element type and length; `values` holds the non-null elements and
  // `indexes` their positions, ascending.
  MemberType elementType;
  std::int32_t length = 0;
  std::vector<std::int32_t> indexes;
  std::vector<Value> values;
  // String.
  std::string text;
};

// A whole stream, read and checked: every reference names an object that is
// in the stream, and no object can reach itself through references.
class Document {
 public:
  std::int32_t rootId = 0;
  std::vector<Object> objects;
  std::vector<ClassLayout> classes;
  std::vector<std::string> texts;
  // Offset just past the MessageEnd record; later bytes were not read.
  std::size_t end = 0;

  const Object* Find(std::int32_t id) const;
  const Object& Root() const { return *Find(rootId); }
  const ClassLayout& LayoutOf(const Object& object) const { return classes[object.layout]; }

 private:
  friend class Reader;
  std::unordered_map<std::int32_t, std::size_t> index_;
};

// Reads one MS-NRBF stream from the start of `bytes`. Trusts nothing: every
// length is checked against the bytes left before anything is allocated for
// it, nesting is handled without recursion, and a damaged stream throws Error.
// Method call records and arrays of more than one dimension or with lower
// bounds are not supported.
Document Read(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
