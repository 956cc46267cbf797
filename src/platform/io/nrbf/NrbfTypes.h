#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The vocabulary of the MS-NRBF stream format (the .NET binary formatter's
// format): record kinds, member type kinds and primitive types.
namespace nrbf {

enum class RecordType : std::uint8_t {
  SerializationHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The type of a class member or of an array's elements. `className` is set for
// SystemClass and Class, `library` (the library's name) for Class, `primitive`
// for Primitive and PrimitiveArray. A reader also fills `libraryId`, the id the
// stream gave that library.
struct MemberType {
  BinaryType binary = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;
  std::string className;
  std::string library;
  std::int32_t libraryId = 0;

  static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}, 0}; }
  static MemberType ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}, 0}; }
  static MemberType SystemClassNamed(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}, 0};
  }
  static MemberType ClassNamed(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library), 0};
  }
};

// What a class record says about a class: its name, the library it lives in
// (empty for a system class) and its members in stream order.
struct ClassLayout {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;

  bool IsSystem() const { return library.empty(); }
};

// Bytes of a primitive in the stream; 0 for the variable-sized ones (Char,
// Decimal, String) and for the invalid values.
int PrimitiveSize(PrimitiveType type);
bool IsValidPrimitive(std::uint8_t code);
std::string_view PrimitiveName(PrimitiveType type);
std::string_view RecordName(std::uint8_t code);

}  // namespace nrbf
