#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/nrbf/NrbfTypes.h"

namespace nrbf {

// Writes an object graph as one MS-NRBF stream, in the order the .NET binary
// formatter uses: the root first, then every other object breadth-first in
// the order it was first referenced. Library ids and object ids come from one
// counter; a class gets full metadata once and later instances point at it.
//
// The writer knows the format, not the objects: the caller passes an emit
// function per object that writes the object's record and member values, and
// refers to other objects by identity key with Reference(), which queues them.
class Writer {
 public:
  // Writes the record of `object`, whose id is `id`, and its values.
  using EmitFn = void (*)(Writer& writer, const void* object, std::int32_t id);

  Writer();

  // Writes the whole stream with `object` as root (id 1).
  void Serialize(const void* key, EmitFn emit, const void* object);

  // Opens a class record for object `id`: ClassWithMembersAndTypes (or its
  // system form) the first time `layout` is seen, ClassWithId afterwards. The
  // member values follow, one call each, in layout order.
  void BeginClass(std::int32_t id, const ClassLayout& layout);

  // Member values of primitive members, written raw.
  void Boolean(bool value);
  void Byte(std::uint8_t value);
  void Int16(std::int16_t value);
  void Int32(std::int32_t value);
  void Int64(std::int64_t value);
  void Single(float value);
  void Double(double value);

  // A reference to another object, identified by (key, tag); the object is
  // written later by `emit`. The same identity always gets the same id.
  void Reference(const void* key, int tag, EmitFn emit, const void* object);
  // An ObjectNull member value.
  void Null();

  // A one-dimensional BinaryArray of objects of `elementType`. Elements follow
  // with Reference() or NullElement(); EndArray() closes it.
  void BeginObjectArray(std::int32_t id, const MemberType& elementType, std::int32_t length);
  void NullElement() { ++nullRun_; }
  void NullElements(std::int64_t count) { nullRun_ += count; }
  void EndArray();

  // ArraySinglePrimitive records.
  void PrimitiveArray(std::int32_t id, std::span<const std::int32_t> values);
  void PrimitiveArray(std::int32_t id, std::span<const bool> values);
  void PrimitiveArray(std::int32_t id, std::span<const double> values);

  // The stream written so far.
  std::vector<std::uint8_t> Bytes() const { return {buffer_.begin(), buffer_.begin() + std::ptrdiff_t(size_)}; }
  // The whole working buffer, as a .NET MemoryStream would have it after the
  // same writes: the stream, then zeros up to its capacity (256 at the first
  // write, then max(needed, twice the capacity) on overflow).
  std::span<const std::uint8_t> Buffer() const { return buffer_; }
  std::size_t BufferCapacity() const { return buffer_.size(); }

 private:
  struct Key {
    const void* object = nullptr;
    int tag = 0;
  };
  struct Pending {
    std::int32_t id;
    EmitFn emit;
    const void* object;
  };
  struct Library {
    std::string name;
    std::int32_t id;
  };
  struct Metadata {
    const ClassLayout* layout;
    std::int32_t id;
  };

  // Room for size more bytes, grown as the MemoryStream grows; where they go.
  std::uint8_t* Room(std::size_t size) {
    if (size_ + size > buffer_.size()) Grow(size_ + size);
    std::uint8_t* at = buffer_.data() + size_;
    size_ += size;
    return at;
  }
  void Grow(std::size_t needed);
  void Put(const void* data, std::size_t size) { std::memcpy(Room(size), data, size); }
  void PutByte(std::uint8_t value) { *Room(1) = value; }
  void PutInt32(std::int32_t value);
  void PutString(std::string_view text);
  void PutMemberTypeInfo(const MemberType& type);
  void PutAdditionalInfo(const MemberType& type);
  // An ArraySinglePrimitive record up to its elements.
  void PutPrimitiveArrayHead(std::int32_t id, std::size_t length, PrimitiveType type);
  void EnsureLibrariesOf(const ClassLayout& layout);
  void EnsureLibrary(std::string_view name);
  std::int32_t LibraryId(std::string_view name) const;
  std::int32_t IdFor(Key key, EmitFn emit, const void* object);
  void FlushNulls();

  std::vector<std::uint8_t> buffer_;  // its size is the capacity
  std::size_t size_ = 0;
  std::int32_t nextId_ = 1;
  std::vector<Pending> queue_;
  std::vector<Library> libraries_;
  std::vector<Metadata> metadata_;
  // Open addressing: identity -> id, 0 = empty slot.
  std::vector<Key> keys_;
  std::vector<std::int32_t> ids_;
  std::size_t used_ = 0;
  std::int64_t nullRun_ = 0;
};

}  // namespace nrbf
