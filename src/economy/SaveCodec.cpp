/*
 * Converts a save root (a record list, the tutorial record, the daily quest or the total state) to
 * and from the .NET binary serialization format, with Base64 around it for save files. When
 * writing, static layouts name the members and emitter functions, passed to the writer as
 * pointers, put the values in the same order. When reading, a peek at the root's record type comes
 * first, then the parse into a document, then Binder, which checks classes, members and counts
 * while building records. Decoding errors come back as text in DecodeResult, and Binder's carry
 * the path to the object at fault.
 */
#include "economy/SaveCodec.h"

#include <type_traits>
#include <unordered_map>

#include "economy/RecordFields.h"
#include "platform/io/nrbf/Base64.h"
#include "platform/io/nrbf/NrbfReader.h"
#include "platform/io/nrbf/NrbfWriter.h"

namespace {

using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// Identity tags: a list, its backing array and a quest's arrays share the
// address of the object that holds them.
enum Tag { kRecordTag = 0, kListTag = 1, kItemsTag = 2, kCountsTag = 3, kRewardTag = 4 };

// Maps a field's C++ type to the primitive type declared for it in the stream. Both the written
// layouts and Binder's expectations go through this mapping, so the two sides agree on each plain
// field.
template <class M>
constexpr PrimitiveType PrimitiveOf() {
  if constexpr (std::is_same_v<M, int>)
    return PrimitiveType::Int32;
  else if constexpr (std::is_same_v<M, double>)
    return PrimitiveType::Double;
  else if constexpr (std::is_same_v<M, float>)
    return PrimitiveType::Single;
  else {
    // The condition depends on M, so it is tested only when this branch is instantiated: a record
    // field of another type, say std::int64_t, stops the build here instead of being stored as a
    // Boolean.
    static_assert(std::is_same_v<M, bool>);
    return PrimitiveType::Boolean;
  }
}

const std::string& Library() {
  static const std::string library(kRecordLibrary);
  return library;
}

std::string ListClassName(std::string_view element) {
  return "System.Collections.Generic.List`1[[" + std::string(element) + ", " + Library() + "]]";
}

// "System.Collections.Generic.List`1[[T, any library]]"
bool IsListOf(std::string_view name, std::string_view element) {
  constexpr std::string_view prefix = "System.Collections.Generic.List`1[[";
  // The three parts are cut off in turn: the generic prefix, the element name, then a comma and
  // the closing brackets. The comma must follow the element name directly, which keeps UserCatData
  // from matching a longer name such as UserCatDataOld. The library between comma and brackets is
  // not compared.
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  if (name.substr(0, element.size()) != element) return false;
  name.remove_prefix(element.size());
  return name.size() >= 3 && name[0] == ',' && name.substr(name.size() - 2) == "]]";
}

// Class name and member list of a plain record, built from RecordFields on first use and then
// shared by later calls for the same T. EmitRecord writes values in this same field order.
template <class T>
const ClassLayout& RecordLayout() {
  static const ClassLayout layout = [] {
    ClassLayout l;
    l.name = std::string(ClassName<T>::value);
    l.library = Library();
    ForEachField<T>([&](const auto& field) {
      using M = typename std::decay_t<decltype(field)>::Member;
      l.memberNames.emplace_back(field.name);
      l.memberTypes.push_back(MemberType::Of(PrimitiveOf<M>()));
    });
    return l;
  }();
  return layout;
}

// Written by hand because two of the members are arrays, which RecordFields does not describe. The
// order here has to match the writes in EmitRecord<UserDailyQuest> below.
const ClassLayout& DailyQuestLayout() {
  static const ClassLayout layout{"UserDailyQuest",
                                  Library(),
                                  {"timeStamp", "counts", "reward"},
                                  {MemberType::Of(PrimitiveType::Double), MemberType::ArrayOf(PrimitiveType::Int32),
                                   MemberType::ArrayOf(PrimitiveType::Boolean)}};
  return layout;
}

template <class T>
const ClassLayout& ListLayout() {
  // The library stays empty because List is a class of the .NET core library, which the format
  // writes without a library reference; the records' own library appears only inside the generic
  // name and on the backing array's type.
  static const ClassLayout layout{ListClassName(ClassName<T>::value),
                                  "",
                                  {"_items", "_size", "_version"},
                                  {MemberType::ClassNamed(std::string(ClassName<T>::value) + "[]", Library()),
                                   MemberType::Of(PrimitiveType::Int32), MemberType::Of(PrimitiveType::Int32)}};
  return layout;
}

const ClassLayout& TotalLayout() {
  static const ClassLayout layout = [] {
    ClassLayout l;
    l.name = "UserTotalData";
    l.library = Library();
    l.memberNames.push_back("dailyQuest");
    l.memberTypes.push_back(MemberType::ClassNamed("UserDailyQuest", Library()));
    // An empty total is enough here: the walk needs the names and element types of the lists, not
    // their contents.
    const UserTotalData shape;
    ForEachTotalList(shape, [&](std::string_view name, const auto& list) {
      using T = typename std::decay_t<decltype(list)>::element_type;
      l.memberNames.emplace_back(name);
      l.memberTypes.push_back(MemberType::SystemClassNamed(ListClassName(ClassName<T>::value)));
    });
    l.memberNames.push_back("tutorial");
    l.memberTypes.push_back(MemberType::ClassNamed("UserTutorialData", Library()));
    return l;
  }();
  return layout;
}

// ---- writing

void Put(nrbf::Writer& w, int v) { w.Int32(v); }
void Put(nrbf::Writer& w, double v) { w.Double(v); }
void Put(nrbf::Writer& w, float v) { w.Single(v); }
void Put(nrbf::Writer& w, bool v) { w.Boolean(v); }

// Values go into the stream without names, so they must follow the layout's order; both come from
// ForEachField. Put is chosen by the field's type, and its width has to be the one PrimitiveOf
// declared. The object pointer must really point at a T, as the cast is unchecked.
template <class T>
void EmitRecord(nrbf::Writer& w, const void* object, std::int32_t id) {
  const T& record = *static_cast<const T*>(object);
  w.BeginClass(id, RecordLayout<T>());
  ForEachField<T>([&](const auto& field) { Put(w, record.*(field.member)); });
}

// Takes the quest rather than the array, so that quest, counts and reward share one address and
// are told apart by their tags.
void EmitCounts(nrbf::Writer& w, const void* object, std::int32_t id) {
  w.PrimitiveArray(id, std::span<const int>(static_cast<const UserDailyQuest*>(object)->counts));
}

void EmitReward(nrbf::Writer& w, const void* object, std::int32_t id) {
  w.PrimitiveArray(id, std::span<const bool>(static_cast<const UserDailyQuest*>(object)->reward));
}

// Needed because there is no RecordFields<UserDailyQuest> for the general template to walk.
template <>
void EmitRecord<UserDailyQuest>(nrbf::Writer& w, const void* object, std::int32_t id) {
  const auto& quest = *static_cast<const UserDailyQuest*>(object);
  w.BeginClass(id, DailyQuestLayout());
  w.Double(quest.timeStamp);
  w.Reference(&quest, kCountsTag, EmitCounts, &quest);
  w.Reference(&quest, kRewardTag, EmitReward, &quest);
}

// Writes a list's backing array with its full capacity, not just its used part. A list of 3
// records with capacity 4 gives an array of length 4: three references, then one null.
template <class T>
void EmitItems(nrbf::Writer& w, const void* object, std::int32_t id) {
  const auto& list = *static_cast<const DotNetList<T>*>(object);
  static const MemberType element = MemberType::ClassNamed(std::string(ClassName<T>::value), Library());
  w.BeginObjectArray(id, element, list.capacity());
  for (const auto& item : list) {
    if (item)
      w.Reference(item.get(), kRecordTag, EmitRecord<T>, item.get());
    else
      w.NullElement();
  }
  // The unused slots have to be filled in as nulls, since the array was announced with capacity()
  // elements.
  w.NullElements(list.capacity() - list.size());
  w.EndArray();
}

// The values follow ListLayout: the backing array, the count, then the version counter. The array
// is keyed by the list's address with kItemsTag, which separates it from the list itself.
template <class T>
void EmitList(nrbf::Writer& w, const void* object, std::int32_t id) {
  const auto& list = *static_cast<const DotNetList<T>*>(object);
  w.BeginClass(id, ListLayout<T>());
  w.Reference(&list, kItemsTag, EmitItems<T>, &list);
  w.Int32(list.size());
  w.Int32(list.version());
}

// Writes the members in TotalLayout's order: daily quest, the lists, tutorial. A quest or tutorial
// that is not set still takes its place as a null, or the members after it would shift.
void EmitTotal(nrbf::Writer& w, const void* object, std::int32_t id) {
  const auto& total = *static_cast<const UserTotalData*>(object);
  w.BeginClass(id, TotalLayout());
  if (total.dailyQuest)
    w.Reference(total.dailyQuest.get(), kRecordTag, EmitRecord<UserDailyQuest>, total.dailyQuest.get());
  else
    w.Null();
  ForEachTotalList(total, [&](std::string_view, const auto& list) {
    using T = typename std::decay_t<decltype(list)>::element_type;
    w.Reference(&list, kListTag, EmitList<T>, &list);
  });
  if (total.tutorial)
    w.Reference(total.tutorial.get(), kRecordTag, EmitRecord<UserTutorialData>, total.tutorial.get());
  else
    w.Null();
}

// Chooses the emitter for the type held in the root variant. Lists and the total state need their
// own cases because EmitRecord handles only types with a field list, plus the daily quest.
template <class R>
struct RootEmitter {
  static constexpr nrbf::Writer::EmitFn fn = EmitRecord<R>;
};
template <class T>
struct RootEmitter<DotNetList<T>> {
  static constexpr nrbf::Writer::EmitFn fn = EmitList<T>;
};
template <>
struct RootEmitter<UserTotalData> {
  static constexpr nrbf::Writer::EmitFn fn = EmitTotal;
};

nrbf::Writer Serialize(const SaveRoot& root) {
  nrbf::Writer w;
  // The emitter receives the address of the value inside the variant, so the root is written in
  // place without a copy.
  std::visit(
      [&](const auto& value) {
        using R = std::decay_t<decltype(value)>;
        w.Serialize(&value, RootEmitter<R>::fn, &value);
      },
      root);
  return w;
}

// ---- reading

// What a member of a known class must be.
struct Expect {
  // The views own nothing. They point at literals, constexpr names or a function-local static
  // string, which lets expectation lists be kept in statics.
  std::string_view name;
  BinaryType binary;
  PrimitiveType primitive = PrimitiveType::None;
  // Class: the class name; SystemClass: the element class of a list.
  std::string_view className = {};
};

// Makes text from a stream fit for an error message: bytes outside printable ASCII become question
// marks, and after 120 bytes the rest is replaced by three dots.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text.substr(0, 120)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 120) out += "...";
  return out + "\"";
}

std::string Describe(const MemberType& t) {
  switch (t.binary) {
    case BinaryType::Primitive: return std::string(nrbf::PrimitiveName(t.primitive));
    case BinaryType::PrimitiveArray: return std::string(nrbf::PrimitiveName(t.primitive)) + "[]";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::SystemClass:
    case BinaryType::Class: return "class " + Quoted(t.className);
  }
  return "?";
}

std::string Describe(const Expect& e) {
  switch (e.binary) {
    case BinaryType::Primitive: return std::string(nrbf::PrimitiveName(e.primitive));
    case BinaryType::PrimitiveArray: return std::string(nrbf::PrimitiveName(e.primitive)) + "[]";
    case BinaryType::SystemClass: return "List<" + std::string(e.className) + ">";
    // The expectations built in this code use four kinds, so what is left here is Class.
    default: return "class " + std::string(e.className);
  }
}

// Compares a member's declared type with the expected one. Class and list types are matched by
// name only, without regard to the library they are said to come from.
bool Matches(const MemberType& t, const Expect& e) {
  if (t.binary != e.binary) return false;
  switch (e.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return t.primitive == e.primitive;
    case BinaryType::SystemClass: return IsListOf(t.className, e.className);
    case BinaryType::Class: return t.className == e.className;
    default: return true;
  }
}

// Turns a checked document into records, insisting on the known classes.
class Binder {
 public:
  // Keeps a reference, so the document must outlive the binder.
  explicit Binder(const nrbf::Document& doc) : doc_(doc) {}

  SaveRoot Root();

 private:
  // Appends a segment to the path in error messages while in scope.
  class Scope {
   public:
    // The old length is taken before the segment is added, and the destructor cuts the path back
    // to it; scopes must therefore end in reverse order, as block scoping ensures. Nested scopes
    // give paths such as UserTotalData.cat._items[3].
    Scope(Binder& b, std::string_view segment) : b_(b), length_(b.path_.size()) { b.path_ += segment; }
    Scope(Binder& b, std::int32_t index) : b_(b), length_(b.path_.size()) {
      b.path_ += '[';
      b.path_ += std::to_string(index);
      b.path_ += ']';
    }
    ~Scope() { b_.path_.resize(length_); }

   private:
    Binder& b_;
    std::size_t length_;
  };

  // The message is put together before the stack unwinds, so the path still holds the segments of
  // the open scopes.
  [[noreturn]] void Fail(const std::string& what, std::size_t offset) const {
    throw nrbf::Error(path_ + ": " + what, offset);
  }

  // Follows a value to its object, failing on null or on a plain number. The result of Find is
  // dereferenced unchecked, which relies on the document's references having been resolved when it
  // was read.
  const nrbf::Object& Target(const nrbf::Value& v) const {
    if (v.IsNull()) Fail("is null", v.offset);
    if (!v.IsReference())
      Fail("holds a " + std::string(nrbf::PrimitiveName(v.type)) + " where an object belongs", v.offset);
    return *doc_.Find(v.ref);
  }

  // Accepts either a system class that is a List of the named element or a non-system class with
  // exactly that name. Callers run it before reading members, so that a wrong class is reported as
  // such and not as an unknown member.
  void ExpectClass(const nrbf::Object& o, std::string_view name, bool list) const {
    if (o.kind != nrbf::Object::Kind::Class)
      Fail(std::string("expected ") + (list ? "List<" + std::string(name) + ">" : "class " + std::string(name)) +
               ", found " + (o.kind == nrbf::Object::Kind::Array ? "an array" : "a string"),
           o.offset);
    const ClassLayout& layout = doc_.LayoutOf(o);
    bool ok = list ? layout.IsSystem() && IsListOf(layout.name, name) : !layout.IsSystem() && layout.name == name;
    if (!ok)
      Fail(std::string("expected ") + (list ? "List<" + std::string(name) + ">" : "class " + std::string(name)) +
               ", found class " + Quoted(layout.name),
           o.offset);
  }

  // Index of each expected member among the object's values.
  const std::vector<std::size_t>& Members(const nrbf::Object& o, std::span<const Expect> expected);

  template <class T>
  std::shared_ptr<T> Record(const nrbf::Value& v);
  template <class T>
  DotNetList<T> List(const nrbf::Object& o);
  template <class E, std::size_t N>
  std::array<E, N> Array(const nrbf::Value& v, PrimitiveType type);
  UserDailyQuest DailyQuest(const nrbf::Object& o);
  UserTotalData Total(const nrbf::Object& o);

  const nrbf::Document& doc_;
  std::string path_;
  // Keyed by layout, so that a list of many records has its member names compared once and not per
  // record. One layout has one class name, and one class has one expectation list, so the key is
  // enough.
  std::unordered_map<std::size_t, std::vector<std::size_t>> members_;
  // Keyed by object id: two references to one record in the stream give the same shared_ptr, which
  // preserves sharing.
  std::unordered_map<std::int32_t, std::shared_ptr<void>> records_;
};

const std::vector<std::size_t>& Binder::Members(const nrbf::Object& o, std::span<const Expect> expected) {
  auto it = members_.find(o.layout);
  if (it != members_.end()) return it->second;
  const ClassLayout& layout = doc_.LayoutOf(o);
  // Position k holds the index in the stream of expected member k, and -1 means not found yet. The
  // stored order may differ from ours: a UserItemData stored as value, id gives the map 1, 0.
  std::vector<std::size_t> map(expected.size(), static_cast<std::size_t>(-1));
  for (std::size_t m = 0; m < layout.memberNames.size(); ++m) {
    std::size_t k = 0;
    while (k < expected.size() && expected[k].name != layout.memberNames[m]) ++k;
    if (k == expected.size()) Fail("unknown member " + Quoted(layout.memberNames[m]), o.offset);
    if (map[k] != static_cast<std::size_t>(-1))
      Fail("member " + Quoted(layout.memberNames[m]) + " appears twice", o.offset);
    if (!Matches(layout.memberTypes[m], expected[k]))
      Fail("member " + std::string(expected[k].name) + " should be " + Describe(expected[k]) + ", is " +
               Describe(layout.memberTypes[m]),
           o.offset);
    map[k] = m;
  }
  // Unknown, repeated and wrongly typed members were refused above; this finds the absent ones, so
  // a returned map has no -1 left in it.
  for (std::size_t k = 0; k < expected.size(); ++k)
    if (map[k] == static_cast<std::size_t>(-1))
      Fail("member " + std::string(expected[k].name) + " is missing", o.offset);
  // The reference stays valid when further layouts are added, because unordered_map does not move
  // its elements on a rehash. Total depends on this: it uses its map while nested lists add
  // theirs.
  return members_.emplace(o.layout, std::move(map)).first->second;
}

template <class T>
std::shared_ptr<T> Binder::Record(const nrbf::Value& v) {
  const nrbf::Object& o = Target(v);
  ExpectClass(o, ClassName<T>::value, false);
  // The class check above has to come first: it guarantees that a record kept under this id was
  // built as a T, which the cast from void relies on.
  if (auto it = records_.find(o.id); it != records_.end()) return std::static_pointer_cast<T>(it->second);
  static const std::vector<Expect> expected = [] {
    std::vector<Expect> e;
    ForEachField<T>([&](const auto& field) {
      using M = typename std::decay_t<decltype(field)>::Member;
      e.push_back({field.name, BinaryType::Primitive, PrimitiveOf<M>()});
    });
    return e;
  }();
  const auto& members = Members(o, expected);
  auto record = std::make_shared<T>();
  // Counts along with ForEachField, which visits the fields in the order in which the expectations
  // were made, so members[k] belongs to the current field.
  std::size_t k = 0;
  ForEachField<T>([&](const auto& field) {
    using M = typename std::decay_t<decltype(field)>::Member;
    const nrbf::Value& value = o.values[members[k++]];
    if constexpr (std::is_same_v<M, int>)
      record.get()->*(field.member) = value.AsInt32();
    else if constexpr (std::is_same_v<M, double>)
      record.get()->*(field.member) = value.AsDouble();
    else if constexpr (std::is_same_v<M, float>)
      record.get()->*(field.member) = value.AsSingle();
    else
      record.get()->*(field.member) = value.AsBoolean();
  });
  records_.emplace(o.id, record);
  return record;
}

template <class T>
DotNetList<T> Binder::List(const nrbf::Object& o) {
  constexpr std::string_view name = ClassName<T>::value;
  ExpectClass(o, name, true);
  static const std::string itemsClass = std::string(name) + "[]";
  const Expect expected[] = {{"_items", BinaryType::Class, PrimitiveType::None, itemsClass},
                             {"_size", BinaryType::Primitive, PrimitiveType::Int32},
                             {"_version", BinaryType::Primitive, PrimitiveType::Int32}};
  const auto& members = Members(o, expected);
  std::int32_t size = o.values[members[1]].AsInt32();
  std::int32_t version = o.values[members[2]].AsInt32();

  Scope scope(*this, "._items");
  const nrbf::Object& items = Target(o.values[members[0]]);
  if (items.kind != nrbf::Object::Kind::Array || items.elementType.binary != BinaryType::Class ||
      items.elementType.className != name)
    Fail("expected an array of " + std::string(name), items.offset);
  // The count may be smaller than the array, whose spare slots are capacity, but not larger.
  if (size < 0 || size > items.length)
    Fail("count " + std::to_string(size) + " does not fit the array of " + std::to_string(items.length), o.offset);
  // Counts the stored elements below the list's count. The array keeps an index beside each stored
  // value, and the loop relies on those indexes ascending. With count 3, indexes 0, 1, 3 stop it
  // at two, and element 3 is reported as lying beyond the count.
  std::size_t stored = 0;
  while (stored < items.indexes.size() && items.indexes[stored] < size) ++stored;
  if (stored < items.indexes.size()) {
    Scope at(*this, items.indexes[stored]);
    Fail("element beyond the count " + std::to_string(size), items.values[stored].offset);
  }
  // Fewer elements than the count means there is a null among them. The first gap is looked up for
  // the message: with count 3 and indexes 0, 2, missing stops at 1 and the path ends in [1].
  if (stored != static_cast<std::size_t>(size)) {
    std::int32_t missing = 0;
    while (static_cast<std::size_t>(missing) < stored && items.indexes[static_cast<std::size_t>(missing)] == missing)
      ++missing;
    Scope at(*this, missing);
    Fail("is null", items.offset);
  }
  std::vector<std::shared_ptr<T>> records;
  records.reserve(stored);
  // Past the checks above, the stored indexes are exactly 0 to size - 1, so position i in values
  // is also element i of the list.
  for (std::size_t i = 0; i < stored; ++i) {
    Scope at(*this, static_cast<std::int32_t>(i));
    records.push_back(Record<T>(items.values[i]));
  }
  // The array's length and the version go along with the records, since EmitItems and EmitList
  // write a capacity and a version back out.
  return DotNetList<T>::Restore(std::move(records), items.length, version);
}

template <class E, std::size_t N>
std::array<E, N> Binder::Array(const nrbf::Value& v, PrimitiveType type) {
  const nrbf::Object& a = Target(v);
  if (a.kind != nrbf::Object::Kind::Array || a.elementType.binary != BinaryType::Primitive ||
      a.elementType.primitive != type)
    Fail("expected an array of " + std::string(nrbf::PrimitiveName(type)), a.offset);
  // The length must be exactly N; a shorter array would be read past its end below, and a longer
  // one would lose elements.
  if (a.length != static_cast<std::int32_t>(N))
    Fail("has " + std::to_string(a.length) + " elements, not " + std::to_string(N), a.offset);
  std::array<E, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if constexpr (std::is_same_v<E, bool>)
      out[i] = a.values[i].AsBoolean();
    else
      out[i] = a.values[i].AsInt32();
  }
  return out;
}

// Binds the quest by value and does not enter it in records_, unlike the plain records.
UserDailyQuest Binder::DailyQuest(const nrbf::Object& o) {
  ExpectClass(o, "UserDailyQuest", false);
  static const Expect expected[] = {{"timeStamp", BinaryType::Primitive, PrimitiveType::Double},
                                    {"counts", BinaryType::PrimitiveArray, PrimitiveType::Int32},
                                    {"reward", BinaryType::PrimitiveArray, PrimitiveType::Boolean}};
  const auto& members = Members(o, expected);
  UserDailyQuest quest;
  quest.timeStamp = o.values[members[0]].AsDouble();
  {
    // The inner block ends this scope before the next begins; otherwise errors in the second array
    // would be reported under .counts.reward.
    Scope scope(*this, ".counts");
    quest.counts = Array<int, 6>(o.values[members[1]], PrimitiveType::Int32);
  }
  Scope scope(*this, ".reward");
  quest.reward = Array<bool, 6>(o.values[members[2]], PrimitiveType::Boolean);
  return quest;
}

UserTotalData Binder::Total(const nrbf::Object& o) {
  ExpectClass(o, "UserTotalData", false);
  static const std::vector<Expect> expected = [] {
    std::vector<Expect> e;
    e.push_back({"dailyQuest", BinaryType::Class, PrimitiveType::None, "UserDailyQuest"});
    const UserTotalData shape;
    ForEachTotalList(shape, [&](std::string_view name, const auto& list) {
      using T = typename std::decay_t<decltype(list)>::element_type;
      e.push_back({name, BinaryType::SystemClass, PrimitiveType::None, ClassName<T>::value});
    });
    e.push_back({"tutorial", BinaryType::Class, PrimitiveType::None, "UserTutorialData"});
    return e;
  }();
  const auto& members = Members(o, expected);
  UserTotalData total;
  {
    Scope scope(*this, ".dailyQuest");
    total.dailyQuest = std::make_shared<UserDailyQuest>(DailyQuest(Target(o.values[members[0]])));
  }
  // Expected member 0 is the daily quest, so the lists start at 1 and take the places up to 9 in
  // the order of ForEachTotalList, the same walk that built the expectations.
  std::size_t k = 1;
  ForEachTotalList(total, [&](std::string_view name, auto& list) {
    using T = typename std::decay_t<decltype(list)>::element_type;
    Scope scope(*this, std::string(".") + std::string(name));
    list = List<T>(Target(o.values[members[k++]]));
  });
  Scope scope(*this, ".tutorial");
  // Place 10 comes after the quest and nine lists. A change in the number of lists has to change
  // this index too.
  total.tutorial = Record<UserTutorialData>(o.values[members[10]]);
  return total;
}

// Chooses the binding by the root's class name. The lists, tutorial, daily quest and total state
// are accepted; a single plain record such as UserCatData is not and ends in the unknown class
// error.
SaveRoot Binder::Root() {
  const nrbf::Object& root = doc_.Root();
  path_ = "root";
  if (root.kind != nrbf::Object::Kind::Class) Fail("is not a class instance", root.offset);
  const ClassLayout& layout = doc_.LayoutOf(root);
  std::optional<SaveRoot> out;
  if (layout.IsSystem()) {
    // Called once for each list element type; after a match, out is set and the remaining calls do
    // nothing. The path takes the short list name only on a match, so an unknown list is still
    // reported under root.
    auto tryList = [&](auto tag) {
      using T = typename decltype(tag)::type;
      if (!out && IsListOf(layout.name, ClassName<T>::value)) {
        path_ = ListName<T>();
        out = List<T>(root);
      }
    };
    ForEachListType(tryList);
  } else if (layout.name == "UserTutorialData") {
    path_ = "UserTutorialData";
    // Record takes a value and not an object, so a reference to the root is made up for it.
    nrbf::Value self;
    self.kind = nrbf::Value::Kind::Reference;
    self.ref = root.id;
    out = *Record<UserTutorialData>(self);
  } else if (layout.name == "UserDailyQuest") {
    path_ = "UserDailyQuest";
    out = DailyQuest(root);
  } else if (layout.name == "UserTotalData") {
    path_ = "UserTotalData";
    out = Total(root);
  }
  if (!out) Fail("unknown root class " + Quoted(layout.name), root.offset);
  return std::move(*out);
}

}  // namespace

// The text form for save files: the same stream as EncodeRawStream, in Base64.
std::string EncodeSaveFile(const SaveRoot& root) { return base64::Encode(Serialize(root).Buffer()); }

std::vector<std::uint8_t> EncodeRawStream(const SaveRoot& root) { return Serialize(root).Bytes(); }

namespace {

// A root that is an array or a string is no record of ours: said before the
// body (which may be large) is read. The root is the stream's first object,
// after the header and any library records; a stream too short to tell is
// left to the reader.
std::optional<std::string> RootIsNoRecord(std::span<const std::uint8_t> bytes) {
  // Reads a little-endian 32-bit number; bytes 01 02 00 00 give 513. Widening to unsigned first
  // keeps the top byte's shift out of the sign bit. The caller must make sure that four bytes are
  // there.
  auto int32At = [&](std::size_t at) {
    return std::int32_t(std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                        std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24);
  };
  // The header record is one type byte, 0, and four 32-bit numbers, of which the root id is the
  // first. The 5 added below is room for the next record's type byte and id.
  constexpr std::size_t kHeader = 17;
  if (bytes.size() < kHeader + 5 || bytes[0] != 0) return std::nullopt;
  const std::int32_t rootId = int32At(1);
  std::size_t at = kHeader;
  while (at + 5 <= bytes.size() && bytes[at] == 12) {  // BinaryLibrary: id, then a length-prefixed name
    std::size_t length = 0, p = at + 5;
    // The name's length comes in groups of 7 bits, lowest first, where a set high bit means that
    // another byte follows; at most five bytes are read. Bytes 0x96 0x01 give 22 + 128 = 150.
    for (int shift = 0; p < bytes.size() && shift <= 28; shift += 7) {
      length |= std::size_t(bytes[p] & 0x7f) << shift;
      if (!(bytes[p++] & 0x80)) break;
    }
    at = p + length;
  }
  // Judges the record only if it carries the root's id; otherwise nothing is claimed about the
  // root and the full reader decides.
  if (at + 5 > bytes.size() || int32At(at + 1) != rootId) return std::nullopt;
  // Type 6 is the format's string record, and 7, 15, 16 and 17 are its array records. Other types,
  // classes among them, pass on to the reader.
  switch (bytes[at]) {
    case 6: return "the root is a string, not a record";
    case 7:
    case 15:
    case 16:
    case 17: return "the root is an array, not a record";
  }
  return std::nullopt;
}

}  // namespace

// Gives either a root or an error text. Errors from the reader and from Binder arrive as the same
// exception type, so one handler covers both; running out of memory is also turned into a message.
// Other exceptions pass through to the caller.
DecodeResult DecodeRawStream(std::span<const std::uint8_t> bytes) {
  DecodeResult result;
  if (std::optional<std::string> wrong = RootIsNoRecord(bytes)) {
    result.error = *wrong;
    return result;
  }
  try {
    nrbf::Document doc = nrbf::Read(bytes);
    result.root = Binder(doc).Root();
  } catch (const nrbf::Error& e) {
    result.error = e.what();
  } catch (const std::bad_alloc&) {
    result.error = "out of memory while reading the stream";
  }
  return result;
}

// Undoes EncodeSaveFile. Empty text gets its own message before Base64 is tried, and a Base64
// error is returned without attempting to read a stream.
DecodeResult DecodeSaveFile(std::string_view text) {
  if (text.empty()) return {std::nullopt, "empty file"};
  std::string error;
  auto bytes = base64::Decode(text, &error);
  if (!bytes) return {std::nullopt, error};
  return DecodeRawStream(*bytes);
}

std::string SaveRootTypeName(const SaveRoot& root) {
  return std::visit(
      [](const auto& value) -> std::string {
        using R = std::decay_t<decltype(value)>;
        // Among the root types, the lists are recognised by their element_type member, so a list
        // of cats gives List<UserCatData> and the other roots give their plain class name. Binder
        // starts its error paths with these same names.
        if constexpr (requires { typename R::element_type; })
          return ListName<typename R::element_type>();
        else
          return std::string(ClassName<R>::value);
      },
      root);
}
