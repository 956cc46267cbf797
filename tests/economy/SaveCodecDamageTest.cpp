/*
 * Feeds the save decoder damaged, oddly shaped and badly encoded input, and checks that each is
 * refused with a message that says what is wrong and, for most stream damage, at which byte. The
 * input comes from three sources: reference streams patched at known offsets, streams built with
 * the generic writer, and hand-written Base64 text. The writer's emit functions read their layouts
 * and lengths from variables at file scope, so OwnObjectList and Quest set those before they
 * serialize. A few inputs must be accepted instead: foreign library names, reordered members,
 * bytes after the end record and line breaks.
 */
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "economy/SaveCodec.h"
#include "platform/io/nrbf/Base64.h"
#include "platform/io/nrbf/NrbfWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the decoded bytes with the zero padding of the save-file form still on them, which is
// why some messages count more bytes left than the records need. Each call gives a new copy for
// the caller to damage.
Bytes Stream(const char* fixture) {
  auto bytes = base64::Decode(savefixtures::ReadText(savefixtures::FixtureDir() + fixture + ".b64"));
  return *bytes;
}

// Writes four bytes, lowest first, over what is there, so the stream keeps its length. Going
// through unsigned gives negative numbers their two's complement form: -6 becomes fa ff ff ff. An
// offset past the end throws from at().
void PutInt32(Bytes& b, std::size_t at, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

// Gives the offset of the first match, or b.size() when there is none. Callers index from the
// result without a check, so the pattern must occur in the fixture.
std::size_t Find(const Bytes& b, std::initializer_list<std::uint8_t> pattern) {
  auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
  return static_cast<std::size_t>(it - b.begin());
}

// Offsets in new_fishing (List<UserFishingSkillData>, capacity 4, count 3).
constexpr std::size_t kItemsRef = 0x120, kSize = 0x124, kArrayLength = 0x136, kFirstRecord = 0x164, kRecordName = 0x169,
                      kLevelType = 0x18e, kLibraryRef = 0x18f, kSecondRecordId = 0x19c, kMetadataRef = 0x1a0,
                      kEnd = 0x1bd;
// Offsets in new_dailyquest.
constexpr std::size_t kCountsLength = 0xae;

struct DamageCase {
  const char* name;
  const char* fixture;
  // Patches the decoded stream in place; it may also shorten it.
  std::function<void(Bytes&)> damage;
  // A part of the expected message, not the whole of it.
  const char* error;
};

// Each case changes one thing in a good stream, so the error can only come from that change. The
// offsets are tied to the exact bytes of the fixtures; if a fixture is made anew, they have to be
// found again.
TEST(SaveCodecDamageTest, DamagedStreamsAreRefusedWithWhatAndWhere) {
  // Examples of the positions: a cut at 0x170 (368) leaves 6 bytes of the name that starts at 362.
  // A length byte of 0xff says that another follows, the 'U' (0x55), so the length reads as 127 +
  // 85 x 128 = 11007. An object array's length is not checked against the bytes left, as a short
  // null run can fill many elements; reading simply runs into the end record at 445.
  const DamageCase cases[] = {
      {"cut inside a class name", "new_fishing", [](Bytes& b) { b.resize(0x170); },
       "truncated stream: class name needs 20 bytes, 6 left at byte 362"},
      {"no end record", "new_fishing", [](Bytes& b) { b.resize(kEnd); },
       "truncated stream: record type needs 1 bytes, 0 left at byte 445"},
      {"unknown record type", "new_fishing", [](Bytes& b) { b[kFirstRecord] = 0x2a; },
       "unknown record type 42 at byte 356"},
      {"method call record", "new_fishing", [](Bytes& b) { b[kFirstRecord] = 21; },
       "unexpected MethodCall record here at byte 356"},
      {"not a stream", "new_fishing", [](Bytes& b) { b[0] = 0x0c; },
       "stream does not start with a serialization header"},
      {"format version 2", "new_fishing", [](Bytes& b) { PutInt32(b, 9, 2); },
       "format version 2.0 is not 1.0 at byte 9"},
      {"wrong element class", "new_fishing", [](Bytes& b) { b[kRecordName + 20] = 'x'; },
       "List<UserFishingSkillData>._items[0]: expected class UserFishingSkillData, found class "
       "\"UserFishingSkillDatx\" at byte 356"},
      {"unknown member", "new_fishing",
       [](Bytes& b) {
         // Turns "level" into "lever". The length stays the same, so nothing after it moves and
         // only the name is wrong.
         b[Find(b, {'l', 'e', 'v', 'e', 'l'}) + 4] = 'r';
       },
       "List<UserFishingSkillData>._items[0]: unknown member \"lever\" at byte 356"},
      {"member of the wrong type", "new_fishing", [](Bytes& b) { b[kLevelType] = 0x0b; },
       "List<UserFishingSkillData>._items[0]: member level should be Int32, is Single at byte 356"},
      {"huge string length", "new_fishing", [](Bytes& b) { b[kRecordName] = 0xff; },
       "truncated stream: class name needs 11007 bytes, 149 left at byte 363"},
      {"huge primitive array", "new_dailyquest", [](Bytes& b) { PutInt32(b, kCountsLength, 0x7fffffff); },
       "array of 2147483647 Int32 claims more bytes than are left (77) at byte 179"},
      {"negative array length", "new_dailyquest", [](Bytes& b) { PutInt32(b, kCountsLength, -6); },
       "negative array length -6 at byte 174"},
      {"huge object array", "new_fishing", [](Bytes& b) { PutInt32(b, kArrayLength, 0x7fffffff); },
       "unexpected MessageEnd record where a value belongs at byte 445"},
      {"huge null run", "nulls_256",
       [](Bytes& b) {
         // The pattern is the null-run record: its type byte 0x0e, then the count 256 as a
         // little-endian Int32. The + 1 steps over the type byte to the count.
         PutInt32(b, Find(b, {0x0e, 0x00, 0x01, 0x00, 0x00}) + 1, 0x7fffffff);
       },
       "run of 2147483647 nulls overruns the array (256 left)"},
      {"list refers to itself", "new_fishing", [](Bytes& b) { PutInt32(b, kItemsRef, 1); },
       "cyclic reference: object 1 refers back to object 1 at byte 287"},
      {"reference to an object that never comes", "new_fishing", [](Bytes& b) { PutInt32(b, kItemsRef, 99); },
       "reference to object 99 that never comes at byte 287"},
      {"null inside the count", "new_fishing", [](Bytes& b) { PutInt32(b, kSize, 4); },
       "List<UserFishingSkillData>._items[3]: is null"},
      {"count beyond the array", "new_fishing", [](Bytes& b) { PutInt32(b, kSize, 5); },
       "List<UserFishingSkillData>._items: count 5 does not fit the array of 4"},
      {"element beyond the count", "new_fishing", [](Bytes& b) { PutInt32(b, kSize, 2); },
       "List<UserFishingSkillData>._items[2]: element beyond the count 2"},
      {"metadata that was never written", "new_fishing", [](Bytes& b) { PutInt32(b, kMetadataRef, 9); },
       "ClassWithId names metadata 9 that was never written at byte 416"},
      {"object id used twice", "new_fishing", [](Bytes& b) { PutInt32(b, kSecondRecordId, 4); },
       "id 4 used twice at byte 411"},
      {"undeclared library", "new_fishing", [](Bytes& b) { PutInt32(b, kLibraryRef, 7); },
       "library 7 was never declared at byte 399"},
      {"unknown root class", "tutorial",
       [](Bytes& b) {
         // Changes the last letter of the first "Data" in the stream, which belongs to the root's
         // class name.
         b[Find(b, {'D', 'a', 't', 'a'}) + 3] = 'x';
       },
       "root: unknown root class \"UserTutorialDatx\" at byte 93"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = Stream(c.fixture);
    c.damage(bytes);
    DecodeResult read = DecodeRawStream(bytes);
    ASSERT_FALSE(read);
    // A substring search, so a case may leave out the path in front of the message.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

// Streams made with the generic writer, for damage that byte patches cannot
// express: other libraries, other member lists, other array lengths.
const std::string kOtherLibrary = "Purrvale.Records, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
// The writer takes plain functions and one pointer, so the layouts reach the emit functions
// through these variables. OwnObjectList and Quest overwrite them on each call.
nrbf::ClassLayout gRecordLayout;
nrbf::ClassLayout gListLayout;
nrbf::MemberType gElementType;
int gCountsLength = 6;

// Values are written by position, whatever the members are called, so {"count", "id"} puts 3101001
// into count. There are three values, so a layout may name at most three members.
void EmitOwnObject(nrbf::Writer& w, const void*, std::int32_t id) {
  w.BeginClass(id, gRecordLayout);
  const std::int32_t values[] = {3101001, 2, 7};
  for (std::size_t i = 0; i < gRecordLayout.memberNames.size(); ++i) w.Int32(values[i]);
}

void EmitItems(nrbf::Writer& w, const void*, std::int32_t id) {
  // Only the address matters, as the identity of the one record. Being static, it stays valid
  // after this function returns.
  static const int record = 0;
  w.BeginObjectArray(id, gElementType, 4);
  w.Reference(&record, 0, EmitOwnObject, &record);
  // One record and three nulls fill the four elements declared above.
  w.NullElements(3);
  w.EndArray();
}

void EmitList(nrbf::Writer& w, const void* list, std::int32_t id) {
  w.BeginClass(id, gListLayout);
  // The array is passed under the list's own address; the number 1 sets it apart from the list
  // itself. The two Int32 after it are the count and the version.
  w.Reference(list, 1, EmitItems, list);
  w.Int32(1);
  w.Int32(9);
}

// A List<UserOwnObjectData> of one record, {3101001, 2}, capacity 4, version 9.
Bytes OwnObjectList(const std::string& library, std::vector<std::string> members) {
  using nrbf::MemberType;
  using nrbf::PrimitiveType;
  gRecordLayout = {"UserOwnObjectData", library, members,
                   std::vector<MemberType>(members.size(), MemberType::Of(PrimitiveType::Int32))};
  // The list class has no library of its own, but its name and its array's type carry the library
  // of the elements, so the foreign name appears in all of these places.
  gListLayout = {"System.Collections.Generic.List`1[[UserOwnObjectData, " + library + "]]",
                 "",
                 {"_items", "_size", "_version"},
                 {MemberType::ClassNamed("UserOwnObjectData[]", library), MemberType::Of(PrimitiveType::Int32),
                  MemberType::Of(PrimitiveType::Int32)}};
  gElementType = MemberType::ClassNamed("UserOwnObjectData", library);
  nrbf::Writer w;
  // The value is not read; the variable only lends its address as the root's identity.
  int list = 0;
  w.Serialize(&list, EmitList, &list);
  return w.Bytes();
}

void EmitCounts(nrbf::Writer& w, const void*, std::int32_t id) {
  // The length must not be negative: the cast would turn it into a huge size.
  std::vector<std::int32_t> counts(static_cast<std::size_t>(gCountsLength), 1);
  w.PrimitiveArray(id, counts);
}
void EmitReward(nrbf::Writer& w, const void*, std::int32_t id) {
  // Keeps the right length of six, so that the counts are the only part of a quest that varies. A
  // plain array is used because std::vector<bool> cannot be viewed as a span of bool.
  bool reward[6] = {};
  w.PrimitiveArray(id, std::span<const bool>(reward));
}
void EmitQuest(nrbf::Writer& w, const void* quest, std::int32_t id) {
  using nrbf::MemberType;
  using nrbf::PrimitiveType;
  static const nrbf::ClassLayout layout{
      "UserDailyQuest",
      kOtherLibrary,
      {"timeStamp", "counts", "reward"},
      {MemberType::Of(PrimitiveType::Double), MemberType::ArrayOf(PrimitiveType::Int32),
       MemberType::ArrayOf(PrimitiveType::Boolean)}};
  w.BeginClass(id, layout);
  w.Double(5.5);
  // Both arrays are passed under the quest's address, so the 1 and the 2 are what make them two
  // objects.
  w.Reference(quest, 1, EmitCounts, quest);
  w.Reference(quest, 2, EmitReward, quest);
}

Bytes Quest(int countsLength) {
  gCountsLength = countsLength;
  nrbf::Writer w;
  int quest = 0;
  w.Serialize(&quest, EmitQuest, &quest);
  return w.Bytes();
}

TEST(SaveCodecDamageTest, AnyLibraryNameIsAccepted) {
  auto list = DecodeRawStreamAs<DotNetList<UserOwnObjectData>>(OwnObjectList(kOtherLibrary, {"id", "count"}));
  ASSERT_TRUE(list) << list.error;
  ASSERT_EQ(list.value->size(), 1);
  EXPECT_EQ((*list.value)[0]->id, 3101001);
  EXPECT_EQ((*list.value)[0]->count, 2);
  EXPECT_EQ(list.value->capacity(), 4);
  EXPECT_EQ(list.value->version(), 9);

  // Members are matched by name, as the .NET reader does.
  auto swapped = DecodeRawStreamAs<DotNetList<UserOwnObjectData>>(OwnObjectList(kOtherLibrary, {"count", "id"}));
  ASSERT_TRUE(swapped) << swapped.error;
  // The writer's first value went to the member named first, so count now holds the id's number. A
  // reader that went by position would give 2.
  EXPECT_EQ((*swapped.value)[0]->count, 3101001);

  auto quest = DecodeRawStreamAs<UserDailyQuest>(Quest(6));
  ASSERT_TRUE(quest) << quest.error;
  EXPECT_EQ(quest.value->timeStamp, 5.5);
  EXPECT_EQ(quest.value->counts[5], 1);
}

TEST(SaveCodecDamageTest, WellFormedStreamsOfTheWrongShapeAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  UserTotalData noQuest;
  // The tutorial is filled in so that the quest is the only one of the two that can be reported as
  // null.
  noQuest.tutorial = std::make_shared<UserTutorialData>();
  const Case cases[] = {
      {"extra member", OwnObjectList(kOtherLibrary, {"id", "count", "flip"}),
       "List<UserOwnObjectData>._items[0]: unknown member \"flip\""},
      {"missing member", OwnObjectList(kOtherLibrary, {"id"}),
       "List<UserOwnObjectData>._items[0]: member count is missing"},
      {"member twice", OwnObjectList(kOtherLibrary, {"id", "id"}), "member \"id\" appears twice"},
      {"five quest counts", Quest(5), "UserDailyQuest.counts: has 5 elements, not 6"},
      {"seven quest counts", Quest(7), "UserDailyQuest.counts: has 7 elements, not 6"},
      {"null member of the total", EncodeRawStream(noQuest), "UserTotalData.dailyQuest: is null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodeResult read = DecodeRawStream(c.bytes);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

TEST(SaveCodecDamageTest, EveryCutOfAStreamIsAnError) {
  for (const char* fixture : {"new_fishing", "new_dailyquest", "total"}) {
    Bytes full = Stream(fixture);
    std::size_t end = full.size();
    while (full[end - 1] == 0) --end;  // the MessageEnd byte
    // Each prefix, from no bytes up to all but the end record, must fail with a message; none may
    // pass as a shorter but whole save.
    for (std::size_t cut = 0; cut < end; ++cut) {
      DecodeResult read = DecodeRawStream(std::span(full.data(), cut));
      ASSERT_FALSE(read) << fixture << " cut at " << cut;
      ASSERT_FALSE(read.error.empty());
    }
    Bytes tail(full.begin(), full.begin() + static_cast<long>(end));
    // 0x2a is refused as a record type in the cases above, so this passes only if reading stops at
    // the end record.
    tail.insert(tail.end(), {0xff, 0x07, 0x2a});
    EXPECT_TRUE(DecodeRawStream(tail)) << "bytes after the end record are ignored";
  }
}

TEST(SaveCodecDamageTest, BadSaveFileTextIsRefused) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Positions count characters from 0: six whole groups of four come before the '*' at 24. The
  // sixth text is sound Base64 and fails only later, as a stream that is cut short.
  const Case cases[] = {
      {"", "empty file"},
      {"AAEAAAD/////AQAAAAAAAAAM*gAA", "invalid Base64: '*' at character 24"},
      {"AAEAAAD/////AQAAAAAAAAAMAg", "invalid Base64: the text ends inside a group of four"},
      {"AAEAAAD/////AQAAAAAAAAAMAg=A", "invalid Base64: data inside the '=' padding at character 27"},
      {"AAEA=AAA", "invalid Base64: '=' at character 4 comes too early"},
      {"AAEAAAD/////AQAAAAAAAAAMAgAA", "truncated stream"},
      {std::string("\xef\xbb\xbf") + "AAEAAAD/////", "invalid Base64: byte 0xef at character 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DecodeResult read = DecodeSaveFile(c.text);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
  // Line breaks are skipped, as the .NET decoder does.
  std::string text = savefixtures::ReadText(savefixtures::FixtureDir() + "tutorial.b64");
  // 76 characters are 19 whole groups, so the break falls between two groups.
  text.insert(76, "\r\n");
  EXPECT_TRUE(DecodeSaveFile(text + "\n"));
}

}  // namespace
