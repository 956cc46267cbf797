/*
 * Builds the stream by working through a queue. Serialize queues the root and calls the emit
 * function of each queued object, and these call back into BeginClass, the value writers and
 * Reference, which may queue more. IdFor ties identity, id and queue together, so an object met
 * twice, or in a cycle, is queued once. Every byte goes through Room into one growing buffer, so
 * the order of calls is the order in the stream. Library records must be out before the record
 * that names them, and nulls in object arrays are held back as a count until something else forces
 * them out.
 */
#include "platform/io/nrbf/NrbfWriter.h"

#include <algorithm>
#include <cstring>

namespace nrbf {

namespace {

// Mixes the high bits down into the low ones, because IdFor keeps only the low bits and those of
// aligned addresses hardly differ. The tag gives one address several separate identities.
std::size_t HashKey(const void* object, int tag) {
  auto v = reinterpret_cast<std::uintptr_t>(object) ^ (static_cast<std::uintptr_t>(tag) * 0x9E3779B97F4A7C15ull);
  v ^= v >> 29;
  v *= 0xBF58476D1CE4E5B9ull;
  v ^= v >> 32;
  return static_cast<std::size_t>(v);
}

}  // namespace

Writer::Writer() {
  // The slot count must stay a power of two, since IdFor uses size - 1 as a bit mask.
  keys_.resize(256);
  ids_.assign(256, 0);
}

void Writer::Grow(std::size_t needed) { buffer_.resize(std::max({needed, std::size_t{256}, buffer_.size() * 2}), 0); }

void Writer::PutInt32(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  std::uint8_t* b = Room(4);
  b[0] = static_cast<std::uint8_t>(u), b[1] = static_cast<std::uint8_t>(u >> 8);
  b[2] = static_cast<std::uint8_t>(u >> 16), b[3] = static_cast<std::uint8_t>(u >> 24);
}

// The length goes first in groups of 7 bits, lowest group first, with the high bit set while more
// follow. A length of 300 becomes AC 02; an empty text still writes one 0 byte. Five bytes cover
// any 32-bit length.
void Writer::PutString(std::string_view text) {
  std::uint8_t prefix[5];
  std::size_t n = 0;
  auto length = static_cast<std::uint32_t>(text.size());
  do {
    std::uint8_t b = length & 0x7f;
    length >>= 7;
    if (length) b |= 0x80;
    prefix[n++] = b;
  } while (length);
  Put(prefix, n);
  Put(text.data(), text.size());
}

// Call once per Writer: ids, queue and buffer are not reset, and the root gets id 1 only from a
// fresh counter.
void Writer::Serialize(const void* key, EmitFn emit, const void* object) {
  PutByte(static_cast<std::uint8_t>(RecordType::SerializationHeader));
  std::int32_t root = IdFor({key, 0}, emit, object);
  PutInt32(root);
  PutInt32(-1);
  PutInt32(1);
  PutInt32(0);
  // Emit functions append to the queue while this runs, so it goes by index and copies the entry;
  // a reallocation would leave a reference or iterator dangling.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Pending p = queue_[i];
    p.emit(*this, p.object, p.id);
  }
  PutByte(static_cast<std::uint8_t>(RecordType::MessageEnd));
}

void Writer::EnsureLibrary(std::string_view name) {
  if (name.empty() || LibraryId(name) != 0) return;
  std::int32_t id = nextId_++;
  libraries_.push_back({std::string(name), id});
  PutByte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  PutInt32(id);
  PutString(name);
}

// Returns 0 for an unknown name, which no library can have as its id because ids start at 1.
std::int32_t Writer::LibraryId(std::string_view name) const {
  for (const auto& l : libraries_)
    if (l.name == name) return l.id;
  return 0;
}

void Writer::EnsureLibrariesOf(const ClassLayout& layout) {
  EnsureLibrary(layout.library);
  for (const auto& t : layout.memberTypes)
    if (t.binary == BinaryType::Class) EnsureLibrary(t.library);
}

void Writer::PutAdditionalInfo(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: PutByte(static_cast<std::uint8_t>(type.primitive)); break;
    case BinaryType::SystemClass: PutString(type.className); break;
    case BinaryType::Class:
      PutString(type.className);
      PutInt32(LibraryId(type.library));
      break;
    default: break;
  }
}

void Writer::BeginClass(std::int32_t id, const ClassLayout& layout) {
  for (const auto& m : metadata_) {
    // Layouts are compared by address, not content, so a layout must stay alive, in place and
    // unchanged until the stream is finished. An equal copy elsewhere gets full metadata again.
    if (m.layout == &layout) {
      PutByte(static_cast<std::uint8_t>(RecordType::ClassWithId));
      PutInt32(id);
      PutInt32(m.id);
      return;
    }
  }
  // Must come before the class record's first byte, or a library record would land in the middle
  // of it.
  EnsureLibrariesOf(layout);
  metadata_.push_back({&layout, id});
  bool system = layout.IsSystem();
  PutByte(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                           : RecordType::ClassWithMembersAndTypes));
  PutInt32(id);
  PutString(layout.name);
  PutInt32(static_cast<std::int32_t>(layout.memberNames.size()));
  for (const auto& name : layout.memberNames) PutString(name);
  // All type codes come first, then all additional infos. Only the name count is written, so
  // memberTypes must have as many entries as memberNames.
  for (const auto& t : layout.memberTypes) PutByte(static_cast<std::uint8_t>(t.binary));
  for (const auto& t : layout.memberTypes) PutAdditionalInfo(t);
  if (!system) PutInt32(LibraryId(layout.library));
}

void Writer::Boolean(bool value) { PutByte(value ? 1 : 0); }
void Writer::Byte(std::uint8_t value) { PutByte(value); }
void Writer::Int16(std::int16_t value) {
  auto u = static_cast<std::uint16_t>(value);
  std::uint8_t b[2] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8)};
  Put(b, 2);
}
void Writer::Int32(std::int32_t value) { PutInt32(value); }
void Writer::Int64(std::int64_t value) {
  auto u = static_cast<std::uint64_t>(value);
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
  Put(b, 8);
}
void Writer::Single(float value) {
  std::uint32_t u;
  std::memcpy(&u, &value, 4);
  PutInt32(static_cast<std::int32_t>(u));
}
void Writer::Double(double value) {
  std::uint64_t u;
  std::memcpy(&u, &value, 8);
  Int64(static_cast<std::int64_t>(u));
}

// A known key returns its old id and ignores emit and object; a new one takes the next id and
// joins the queue. Probing ends because at least half the slots are empty.
std::int32_t Writer::IdFor(Key key, EmitFn emit, const void* object) {
  std::size_t mask = keys_.size() - 1;
  std::size_t i = HashKey(key.object, key.tag) & mask;
  while (ids_[i] != 0) {
    if (keys_[i].object == key.object && keys_[i].tag == key.tag) return ids_[i];
    i = (i + 1) & mask;
  }
  std::int32_t id = nextId_++;
  keys_[i] = key;
  ids_[i] = id;
  queue_.push_back({id, emit, object});
  // The 129th key makes 258 > 256 and doubles the table to 512. Every key is placed anew because
  // the wider mask changes its slot.
  if (++used_ * 2 > keys_.size()) {
    std::vector<Key> oldKeys(keys_.size() * 2);
    std::vector<std::int32_t> oldIds(ids_.size() * 2, 0);
    oldKeys.swap(keys_);
    oldIds.swap(ids_);
    mask = keys_.size() - 1;
    for (std::size_t j = 0; j < oldKeys.size(); ++j) {
      if (oldIds[j] == 0) continue;
      std::size_t k = HashKey(oldKeys[j].object, oldKeys[j].tag) & mask;
      while (ids_[k] != 0) k = (k + 1) & mask;
      keys_[k] = oldKeys[j];
      ids_[k] = oldIds[j];
    }
  }
  return id;
}

void Writer::Reference(const void* key, int tag, EmitFn emit, const void* object) {
  // Nulls counted before this element must precede it in the stream.
  FlushNulls();
  std::int32_t id = IdFor({key, tag}, emit, object);
  PutByte(static_cast<std::uint8_t>(RecordType::MemberReference));
  PutInt32(id);
}

// Writes at once and bypasses the null count, so it suits class members; array elements use
// NullElement.
void Writer::Null() { PutByte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

void Writer::BeginObjectArray(std::int32_t id, const MemberType& elementType, std::int32_t length) {
  if (elementType.binary == BinaryType::Class) EnsureLibrary(elementType.library);
  PutByte(static_cast<std::uint8_t>(RecordType::BinaryArray));
  PutInt32(id);
  PutByte(0);  // single-dimensional
  PutInt32(1);
  PutInt32(length);
  PutByte(static_cast<std::uint8_t>(elementType.binary));
  PutAdditionalInfo(elementType);
  nullRun_ = 0;
}

// Writes the trailing nulls, which no later Reference in this array would push out.
void Writer::EndArray() { FlushNulls(); }

// Picks the shortest record for the run: 1 null takes one byte, 2 to 255 take two, and 256 or more
// take five.
void Writer::FlushNulls() {
  if (nullRun_ == 0) return;
  if (nullRun_ == 1) {
    PutByte(static_cast<std::uint8_t>(RecordType::ObjectNull));
  } else if (nullRun_ < 256) {
    PutByte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
    PutByte(static_cast<std::uint8_t>(nullRun_));
  } else {
    PutByte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
    PutInt32(static_cast<std::int32_t>(nullRun_));
  }
  nullRun_ = 0;
}

void Writer::PutPrimitiveArrayHead(std::int32_t id, std::size_t length, PrimitiveType type) {
  PutByte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
  PutInt32(id);
  PutInt32(static_cast<std::int32_t>(length));
  PutByte(static_cast<std::uint8_t>(type));
}

void Writer::PrimitiveArray(std::int32_t id, std::span<const std::int32_t> values) {
  PutPrimitiveArrayHead(id, values.size(), PrimitiveType::Int32);
  for (auto v : values) PutInt32(v);
}

void Writer::PrimitiveArray(std::int32_t id, std::span<const bool> values) {
  PutPrimitiveArrayHead(id, values.size(), PrimitiveType::Boolean);
  for (auto v : values) Boolean(v);
}

void Writer::PrimitiveArray(std::int32_t id, std::span<const double> values) {
  PutPrimitiveArrayHead(id, values.size(), PrimitiveType::Double);
  for (auto v : values) Double(v);
}

}  // namespace nrbf
