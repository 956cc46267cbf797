/*
 * Parses a .NET binary serialization stream into a Document, in which objects and class layouts
 * lie in flat vectors and values name other objects by id. Run checks the header, then calls Step
 * until the end record arrives. Nested objects are not read by recursion: a frame for the object
 * is pushed on a stack, and later steps fill it one value or run of nulls at a time. Since a
 * reference may come before its object, references are checked once the whole stream is read,
 * together with a search for cycles from the root. Malformed input ends the parse with an Error,
 * mostly carrying the byte offset.
 */
#include "platform/io/nrbf/NrbfReader.h"

#include <cstring>

namespace nrbf {

// Takes the low 32 bits as the float's bit pattern, not as a number to convert: 0x3F800000 gives
// 1.0.
float Value::AsSingle() const {
  auto u = static_cast<std::uint32_t>(bits);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

double Value::AsDouble() const {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Gives null for an id that no object has. The pointer leads into the objects vector, so it holds
// just as long as that vector is neither changed nor destroyed.
const Object* Document::Find(std::int32_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &objects[it->second];
}

namespace {

std::string Unexpected(std::uint8_t code, const char* where) {
  std::string_view name = RecordName(code);
  // Depends on the exact wording RecordName uses for a code it doesn't know; if the two strings
  // differ, the number is lost from the message.
  if (name == "unknown record type") return "unknown record type " + std::to_string(code);
  return "unexpected " + std::string(name) + " record " + where;
}

}  // namespace

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Document Run();

 private:
  // An object whose member values or elements are still being read.
  struct Frame {
    // Index into doc_.objects rather than a pointer, because the vector may move whenever a nested
    // object is added.
    std::size_t object;
    // The member or element to read next; the frame is finished when this reaches end.
    std::int32_t next;
    std::int32_t end;
    // True for a class, whose values follow its layout; false for an array of records.
    bool members;
  };

  std::size_t Left() const { return bytes_.size() - pos_; }
  // Compares against what is left instead of adding n to pos_, so a huge length can't wrap around.
  // Reads go through here first, which keeps pos_ from passing the end of the bytes.
  void Need(std::size_t n, const char* what) const {
    if (n > Left())
      throw Error(std::string("truncated stream: ") + what + " needs " + std::to_string(n) + " bytes, " +
                      std::to_string(Left()) + " left",
                  pos_);
  }
  std::uint8_t U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  // Puts the integer together with the low byte first, whatever the byte order of the host: 01 02
  // 00 00 gives 513. The size must not exceed 8, the width of the result.
  std::uint64_t Raw(int size, const char* what) {
    Need(static_cast<std::size_t>(size), what);
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    return v;
  }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4, what))); }
  // Rejects negative numbers here so that callers can cast the result to an unsigned size.
  std::int32_t Count(const char* what) {
    std::size_t at = pos_;
    std::int32_t n = I32(what);
    if (n < 0) throw Error(std::string("negative ") + what + " " + std::to_string(n), at);
    return n;
  }
  // Zero is refused as an id, while negative ids are accepted.
  std::int32_t ObjectId(const char* what) {
    std::size_t at = pos_;
    std::int32_t id = I32(what);
    if (id == 0) throw Error(std::string(what) + " is 0", at);
    return id;
  }
  std::string String(const char* what);
  PrimitiveType PrimitiveCode(const char* what);
  Value Primitive(PrimitiveType type);
  MemberType TypeInfo(BinaryType binary);
  BinaryType BinaryTypeCode();
  std::string_view LibraryName(std::int32_t id, std::size_t at) const;

  void ReadLibrary();
  // Reads the record that starts at the current byte (its type byte already
  // read) as an object; pushes a frame if it has values to come.
  void ReadObject(std::uint8_t code, std::size_t at);
  std::size_t NewObject(Object::Kind kind, RecordType record, std::int32_t id, std::size_t at);
  std::size_t ReadClassHeader(std::uint8_t code, std::size_t at);
  void ReadPrimitiveElements(std::size_t object, PrimitiveType type, std::int32_t length);
  // The value of a non-primitive member or element: a reference, a null, a
  // boxed primitive or an inline object.
  Value ValueRecord(bool inArray, std::int32_t* nullRun);
  void Step();
  void Check(Document& doc) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  Document doc_;
  std::vector<Frame> stack_;
  // Names of declared libraries by id. Their ids share one number space with the object ids.
  std::unordered_map<std::int32_t, std::string> libraries_;
  // From the id of an object written with a full class header to the index of its layout in
  // doc_.classes. Later ClassWithId records look their layout up here.
  std::unordered_map<std::int32_t, std::size_t> metadata_;
  bool ended_ = false;
};

// The length comes first, seven bits per byte with the low bits first, and the top bit says that
// another byte follows. AC 02 is 0x2C + (2 << 7) = 300.
std::string Reader::String(const char* what) {
  std::size_t at = pos_;
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    std::uint8_t b = U8(what);
    // The fifth byte may add just three bits and may not continue, so the length stays within 31
    // bits and the loop ends after five bytes at the latest.
    if (shift == 28 && (b & 0xf8) != 0) throw Error(std::string("bad length prefix of ") + what, at);
    length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  Need(length, what);
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

PrimitiveType Reader::PrimitiveCode(const char* what) {
  std::size_t at = pos_;
  std::uint8_t code = U8(what);
  if (!IsValidPrimitive(code)) throw Error("unknown primitive type " + std::to_string(code) + " in " + what, at);
  return static_cast<PrimitiveType>(code);
}

Value Reader::Primitive(PrimitiveType type) {
  Value v;
  v.kind = Value::Kind::Primitive;
  v.type = type;
  v.offset = pos_;
  switch (type) {
    case PrimitiveType::Char: {
      std::uint8_t lead = U8("Char");
      // The lead byte tells how many continuation bytes follow; -1 marks a byte that can't start a
      // character.
      int extra = lead < 0x80             ? 0
                  : (lead & 0xe0) == 0xc0 ? 1
                  : (lead & 0xf0) == 0xe0 ? 2
                  : (lead & 0xf8) == 0xf0 ? 3
                                          : -1;
      if (extra < 0) throw Error("bad UTF-8 lead byte in Char", v.offset);
      // The mask leaves the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for one, two or
      // three extra bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
      std::uint64_t cp = extra == 0 ? lead : (lead & (0x3f >> extra));
      for (int i = 0; i < extra; ++i) {
        std::uint8_t b = U8("Char");
        if ((b & 0xc0) != 0x80) throw Error("bad UTF-8 continuation byte in Char", pos_ - 1);
        cp = (cp << 6) | (b & 0x3f);
      }
      v.bits = cp;
      return v;
    }
    case PrimitiveType::Decimal:
      // A Decimal is written as text, which doesn't fit into bits. The text goes to doc_.texts and
      // bits keeps its index, taken before the push.
      v.bits = doc_.texts.size();
      doc_.texts.push_back(String("Decimal"));
      return v;
    case PrimitiveType::Null:
    case PrimitiveType::String:
      throw Error(std::string("primitive type ") + std::string(PrimitiveName(type)) + " cannot hold a value", pos_);
    default:
      v.bits = Raw(PrimitiveSize(type), "primitive value");
      if (type == PrimitiveType::Boolean && v.bits > 1)
        throw Error("Boolean value " + std::to_string(v.bits), v.offset);
      return v;
  }
}

BinaryType Reader::BinaryTypeCode() {
  std::size_t at = pos_;
  std::uint8_t code = U8("BinaryTypeEnum");
  if (code > 7) throw Error("unknown member type kind " + std::to_string(code), at);
  return static_cast<BinaryType>(code);
}

// The view points into libraries_, so callers copy it into a string of their own. A library must
// be declared before the record that names it.
std::string_view Reader::LibraryName(std::int32_t id, std::size_t at) const {
  auto it = libraries_.find(id);
  if (it == libraries_.end()) throw Error("library " + std::to_string(id) + " was never declared", at);
  return it->second;
}

MemberType Reader::TypeInfo(BinaryType binary) {
  MemberType t;
  t.binary = binary;
  switch (binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      t.primitive = PrimitiveCode("member type");
      // String is refused as the type of a single primitive member but allowed as the element type
      // of a primitive array member.
      if (t.primitive == PrimitiveType::Null ||
          (binary == BinaryType::Primitive && t.primitive == PrimitiveType::String))
        throw Error("member of primitive type " + std::string(PrimitiveName(t.primitive)), pos_ - 1);
      break;
    case BinaryType::SystemClass: t.className = String("class name"); break;
    case BinaryType::Class: {
      t.className = String("class name");
      std::size_t at = pos_;
      t.libraryId = I32("library id");
      t.library = std::string(LibraryName(t.libraryId, at));
      break;
    }
    default: break;
  }
  return t;
}

void Reader::ReadLibrary() {
  std::size_t at = pos_;
  std::int32_t id = ObjectId("library id");
  std::string name = String("library name");
  // Looks in both tables, as NewObject does, so an id can't stand for a library and an object at
  // once.
  if (libraries_.count(id) || doc_.index_.count(id)) throw Error("id " + std::to_string(id) + " used twice", at);
  libraries_.emplace(id, std::move(name));
}

// Returns the object's index in doc_.objects. The push may move the vector, so a reference to an
// Object taken before this call must not be used after it.
std::size_t Reader::NewObject(Object::Kind kind, RecordType record, std::int32_t id, std::size_t at) {
  if (doc_.index_.count(id) || libraries_.count(id)) throw Error("id " + std::to_string(id) + " used twice", at);
  Object o;
  o.kind = kind;
  o.record = record;
  o.id = id;
  o.offset = at;
  doc_.objects.push_back(std::move(o));
  doc_.index_.emplace(id, doc_.objects.size() - 1);
  return doc_.objects.size() - 1;
}

std::size_t Reader::ReadClassHeader(std::uint8_t code, std::size_t at) {
  auto record = static_cast<RecordType>(code);
  std::int32_t id = ObjectId("ObjectId");
  // This short form has just an id and the id of an earlier object with a full header. Both
  // objects then share one layout entry, so a layout must not be altered for one of them alone.
  if (record == RecordType::ClassWithId) {
    std::size_t metaAt = pos_;
    std::int32_t meta = I32("MetadataId");
    auto it = metadata_.find(meta);
    if (it == metadata_.end())
      throw Error("ClassWithId names metadata " + std::to_string(meta) + " that was never written", metaAt);
    std::size_t o = NewObject(Object::Kind::Class, record, id, at);
    doc_.objects[o].layout = it->second;
    return o;
  }
  ClassLayout layout;
  layout.name = String("class name");
  std::int32_t count = Count("member count");
  // Every member needs at least a name byte and a type byte.
  if (static_cast<std::size_t>(count) > Left() / 2)
    throw Error("member count " + std::to_string(count) + " exceeds the bytes left", pos_ - 4);
  layout.memberNames.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) layout.memberNames.push_back(String("member name"));
  std::vector<BinaryType> kinds;
  kinds.reserve(static_cast<std::size_t>(count));
  // The stream holds all the names, then all the kind bytes, then the extra type details. The
  // kinds must therefore be collected before TypeInfo can read the first detail.
  for (std::int32_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeCode());
  layout.memberTypes.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) layout.memberTypes.push_back(TypeInfo(kinds[static_cast<std::size_t>(i)]));
  if (record == RecordType::ClassWithMembersAndTypes) {
    std::size_t libAt = pos_;
    layout.library = std::string(LibraryName(I32("library id"), libAt));
  }
  std::size_t o = NewObject(Object::Kind::Class, record, id, at);
  doc_.classes.push_back(std::move(layout));
  doc_.objects[o].layout = doc_.classes.size() - 1;
  // Registered under the object's own id, which is what a later ClassWithId gives as its metadata
  // id. Objects in the short form are not registered themselves.
  metadata_[id] = doc_.classes.size() - 1;
  return o;
}

void Reader::ReadPrimitiveElements(std::size_t object, PrimitiveType type, std::int32_t length) {
  int size = PrimitiveSize(type);
  // Variable-sized elements take at least one byte each.
  std::size_t least = static_cast<std::size_t>(length) * static_cast<std::size_t>(size > 0 ? size : 1);
  if (least > Left())
    throw Error("array of " + std::to_string(length) + " " + std::string(PrimitiveName(type)) +
                    " claims more bytes than are left (" + std::to_string(Left()) + ")",
                pos_);
  Object& o = doc_.objects[object];
  o.values.reserve(static_cast<std::size_t>(length));
  o.indexes.reserve(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length; ++i) {
    Value v = Primitive(type);
    Object& target = doc_.objects[object];
    target.values.push_back(v);
    target.indexes.push_back(i);
  }
}

// Adds exactly one object to doc_.objects or throws; ValueRecord counts on this. Contents made of
// records are left to later steps through a frame, so deep nesting grows stack_ and not the call
// stack.
void Reader::ReadObject(std::uint8_t code, std::size_t at) {
  switch (static_cast<RecordType>(code)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
      std::size_t o = ReadClassHeader(code, at);
      auto members = static_cast<std::int32_t>(doc_.classes[doc_.objects[o].layout].memberNames.size());
      // No reserve: nested objects would each claim room for all their
      // members before any byte of them is read.
      if (members > 0) stack_.push_back({o, 0, members, true});
      return;
    }
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
      throw Error(std::string(RecordName(code)) + " (members without types) is not supported", at);
    case RecordType::BinaryObjectString: {
      std::int32_t id = ObjectId("ObjectId");
      std::string text = String("string");
      std::size_t o = NewObject(Object::Kind::String, RecordType::BinaryObjectString, id, at);
      doc_.objects[o].text = std::move(text);
      return;
    }
    case RecordType::BinaryArray: {
      std::int32_t id = ObjectId("ObjectId");
      std::size_t shapeAt = pos_;
      std::uint8_t shape = U8("array shape");
      if (shape > 5) throw Error("unknown array shape " + std::to_string(shape), shapeAt);
      if (shape >= 3) throw Error("arrays with lower bounds are not supported", shapeAt);
      std::size_t rankAt = pos_;
      std::int32_t rank = I32("rank");
      if (rank != 1) throw Error("arrays of rank " + std::to_string(rank) + " are not supported", rankAt);
      std::int32_t length = Count("array length");
      MemberType element = TypeInfo(BinaryTypeCode());
      std::size_t o = NewObject(Object::Kind::Array, RecordType::BinaryArray, id, at);
      doc_.objects[o].elementType = element;
      doc_.objects[o].length = length;
      // Primitive elements lie bare, one after another, and are read at once. Elements of other
      // kinds are records of their own and need a frame.
      if (element.binary == BinaryType::Primitive)
        ReadPrimitiveElements(o, element.primitive, length);
      else if (length > 0)
        stack_.push_back({o, 0, length, false});
      return;
    }
    case RecordType::ArraySinglePrimitive: {
      std::int32_t id = ObjectId("ObjectId");
      std::int32_t length = Count("array length");
      PrimitiveType type = PrimitiveCode("array element type");
      if (type == PrimitiveType::Null || type == PrimitiveType::String)
        throw Error("primitive array of " + std::string(PrimitiveName(type)), pos_ - 1);
      std::size_t o = NewObject(Object::Kind::Array, RecordType::ArraySinglePrimitive, id, at);
      doc_.objects[o].elementType = MemberType::Of(type);
      doc_.objects[o].length = length;
      ReadPrimitiveElements(o, type, length);
      return;
    }
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      std::int32_t id = ObjectId("ObjectId");
      std::int32_t length = Count("array length");
      auto record = static_cast<RecordType>(code);
      std::size_t o = NewObject(Object::Kind::Array, record, id, at);
      doc_.objects[o].elementType.binary =
          record == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
      doc_.objects[o].length = length;
      if (length > 0) stack_.push_back({o, 0, length, false});
      return;
    }
    default: throw Error(Unexpected(code, "here"), at);
  }
}

// Sets nullRun to the number of nulls read and leaves it untouched for other values, so the caller
// must start it at 0.
Value Reader::ValueRecord(bool inArray, std::int32_t* nullRun) {
  for (;;) {
    std::size_t at = pos_;
    std::uint8_t code = U8("record type");
    Value v;
    v.offset = at;
    switch (static_cast<RecordType>(code)) {
      // A library declaration may stand in front of the value that needs it; it is stored and the
      // loop goes on to the real value.
      case RecordType::BinaryLibrary: ReadLibrary(); continue;
      case RecordType::MemberReference:
        v.kind = Value::Kind::Reference;
        v.ref = ObjectId("reference id");
        return v;
      case RecordType::ObjectNull: *nullRun = 1; return v;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple:
        // A member takes exactly one value, so a run of nulls makes sense just among array
        // elements.
        if (!inArray) throw Error(std::string(RecordName(code)) + " outside an array", at);
        *nullRun = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ? U8("null count")
                                                                                        : Count("null count");
        if (*nullRun == 0) throw Error("run of 0 nulls", at);
        return v;
      case RecordType::MemberPrimitiveTyped: return Primitive(PrimitiveCode("boxed primitive type"));
      case RecordType::SerializationHeader:
      case RecordType::MessageEnd:
      case RecordType::MethodCall:
      case RecordType::MethodReturn: throw Error(Unexpected(code, "where a value belongs"), at);
      default: {
        // An inline object: it gets its own id and the value refers to it.
        std::size_t before = doc_.objects.size();
        ReadObject(code, at);
        v.kind = Value::Kind::Reference;
        v.ref = doc_.objects[before].id;
        return v;
      }
    }
  }
}

// Does one unit of work: a top-level record when no frame is open, otherwise one value or run of
// nulls of the innermost object, or the removal of its finished frame. The end record is thus
// accepted just when no object is half read.
void Reader::Step() {
  if (stack_.empty()) {
    std::size_t at = pos_;
    std::uint8_t code = U8("record type");
    switch (static_cast<RecordType>(code)) {
      case RecordType::MessageEnd: ended_ = true; return;
      case RecordType::BinaryLibrary: ReadLibrary(); return;
      default: ReadObject(code, at); return;
    }
  }
  Frame& f = stack_.back();
  if (f.next == f.end) {
    stack_.pop_back();
    return;
  }
  // Copied out of the frame, since f may dangle once ValueRecord has pushed another frame.
  std::size_t object = f.object;
  if (f.members) {
    const MemberType& type = doc_.classes[doc_.objects[object].layout].memberTypes[static_cast<std::size_t>(f.next)];
    // Advanced before the value is read, while f is still valid.
    ++f.next;
    if (type.binary == BinaryType::Primitive) {
      Value v = Primitive(type.primitive);
      doc_.objects[object].values.push_back(v);
      return;
    }
    // The count isn't looked at here: a null member is stored like other values, so values stays
    // in step with the layout's memberNames.
    std::int32_t nulls = 0;
    Value v = ValueRecord(false, &nulls);
    // An inline object's reference is stored now, before its contents are read by the next steps.
    // The object is looked up again because the vector may have moved.
    doc_.objects[object].values.push_back(v);
    return;
  }
  std::int32_t index = f.next;
  std::int32_t room = f.end - f.next;
  std::int32_t nulls = 0;
  // The frame may move when an inline element pushes its own.
  ++f.next;
  Value v = ValueRecord(true, &nulls);
  if (nulls > 0) {
    // With next = 2 and end = 5 there is room for 3. A run of 3 sets next to 5 and the frame is
    // popped in the next step; a run of 4 is an error.
    if (nulls > room)
      throw Error("run of " + std::to_string(nulls) + " nulls overruns the array (" + std::to_string(room) + " left)",
                  v.offset);
    // Nothing was pushed for a null, so the frame is still on top.
    stack_.back().next = index + nulls;
    return;
  }
  Object& o = doc_.objects[object];
  o.values.push_back(v);
  // Nulls are not stored in arrays, so indexes records where each value belongs. Five elements
  // with nulls at 1 to 3 give indexes 0 and 4, while length stays 5.
  o.indexes.push_back(index);
}

Document Reader::Run() {
  if (bytes_.empty()) throw Error("empty stream", 0);
  std::uint8_t first = U8("record type");
  if (first != static_cast<std::uint8_t>(RecordType::SerializationHeader))
    throw Error("stream does not start with a serialization header (record " + std::to_string(first) + ")", 0);
  std::size_t rootAt = pos_;
  doc_.rootId = I32("RootId");
  // Read just to move past it; the value isn't used.
  I32("HeaderId");
  std::size_t versionAt = pos_;
  std::int32_t major = I32("MajorVersion");
  std::int32_t minor = I32("MinorVersion");
  if (major != 1 || minor != 0)
    throw Error("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0", versionAt);
  if (doc_.rootId == 0) throw Error("root id is 0", rootAt);
  while (!ended_) Step();
  // The offset just behind the end record. Bytes after it are not looked at.
  doc_.end = pos_;
  Check(doc_);
  // Moves the result out, so a Reader serves for one run.
  return std::move(doc_);
}

// Needs the complete document, since an object may come later than a reference to it. The first
// pass proves that references resolve, so the index lookups in the walk below can't fail.
void Reader::Check(Document& doc) const {
  if (!doc.Find(doc.rootId)) throw Error("the root object " + std::to_string(doc.rootId) + " never comes");
  for (const auto& o : doc.objects)
    for (const auto& v : o.values)
      if (v.IsReference() && !doc.Find(v.ref))
        throw Error("reference to object " + std::to_string(v.ref) + " that never comes", v.offset);

  // Depth-first walk with an explicit stack: 1 = on the current path, 2 = done.
  std::vector<std::uint8_t> state(doc.objects.size(), 0);
  struct Visit {
    std::size_t object;
    std::size_t next;
  };
  // Kept on the heap, so a long chain of objects can't exhaust the call stack. It starts at the
  // root, so cycles are sought among the objects the root reaches.
  std::vector<Visit> path;
  std::size_t root = doc.index_.at(doc.rootId);
  path.push_back({root, 0});
  state[root] = 1;
  while (!path.empty()) {
    Visit& top = path.back();
    const Object& o = doc.objects[top.object];
    if (top.next == o.values.size()) {
      state[top.object] = 2;
      path.pop_back();
      continue;
    }
    // The position moves on before the push below, which may reallocate path and leave top
    // dangling.
    const Value& v = o.values[top.next++];
    if (!v.IsReference()) continue;
    std::size_t target = doc.index_.at(v.ref);
    if (state[target] == 1)
      throw Error(
          "cyclic reference: object " + std::to_string(o.id) + " refers back to object " + std::to_string(v.ref),
          v.offset);
    if (state[target] == 0) {
      state[target] = 1;
      path.push_back({target, 0});
    }
  }
}

// Strings are copied into the Document, so the bytes need to stay alive just for the length of
// this call.
Document Read(std::span<const std::uint8_t> bytes) { return Reader(bytes).Run(); }

}  // namespace nrbf
