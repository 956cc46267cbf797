/*
 * Checks the save codec in both directions against reference files that come in pairs: the encoded
 * form and a readable dump of the same content. For writing, the dump is parsed, its lists are
 * rebuilt by the listed history and the encoded result must equal the file exactly; for reading,
 * the file is decoded and compared with the dump. Further tests cover the bare stream, which has
 * no Base64 or padding, records shared within a list, and decoding to a stated root type.
 */
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "economy/SaveCodec.h"
#include "platform/io/nrbf/Base64.h"

namespace {

using savefixtures::History;

struct FixtureCase {
  const char* name;
  // How Replay builds the list. The stream also holds the list's capacity and version, so the same
  // records gathered in another way can give other bytes.
  History history;
};

const FixtureCase kFixtures[] = {
    {"new_items", History::Adds},     {"new_achievements", History::Adds},
    {"new_install", History::Adds},   {"new_fishing", History::Adds},
    {"new_bobber", History::Adds},    {"new_dailyquest", History::Adds},
    {"tutorial", History::Adds},      {"cats", History::Adds},
    {"buildings", History::Adds},     {"buffs", History::Adds},
    {"ownobj", History::Adds},        {"install_gap", History::InsertGap},
    {"empty_cats", History::Adds},    {"total", History::Adds},
    {"big_items", History::Adds},     {"sparse", History::Presized},
    {"nulls_255", History::Presized}, {"nulls_256", History::Presized},
};

// When one input is a prefix of the other, the position reported is the shorter one's size.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(i);
}

TEST(SaveCodecTest, WriterReproducesEveryFixtureByteForByte) {
  for (const auto& c : kFixtures) {
    SCOPED_TRACE(c.name);
    std::string dir = savefixtures::FixtureDir();
    SaveRoot dumped = savefixtures::ParseDump(savefixtures::ReadText(dir + c.name + ".txt"));
    SaveRoot built = savefixtures::Replay(dumped, c.history);
    // Checked before encoding, so that a wrong history is not taken for a fault of the writer.
    ASSERT_TRUE(savefixtures::SameRoot(dumped, built)) << "the history does not give the dumped list";

    std::string expected = savefixtures::ReadText(dir + c.name + ".b64");
    std::string actual = EncodeSaveFile(built);
    if (actual != expected) {
      // Compares the decoded bytes, so the position is one in the stream and not a character of
      // the Base64 text.
      auto a = base64::Decode(actual), e = base64::Decode(expected);
      ADD_FAILURE() << FirstDifference(*a, *e);
    }
  }
}

TEST(SaveCodecTest, ReaderReadsEveryFixtureToItsDump) {
  for (const auto& c : kFixtures) {
    SCOPED_TRACE(c.name);
    std::string dir = savefixtures::FixtureDir();
    SaveRoot dumped = savefixtures::ParseDump(savefixtures::ReadText(dir + c.name + ".txt"));
    DecodeResult read = DecodeSaveFile(savefixtures::ReadText(dir + c.name + ".b64"));
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(savefixtures::SameRoot(dumped, *read.root));
  }
}

TEST(SaveCodecTest, CloudFormIsTheBareStream) {
  std::string dir = savefixtures::FixtureDir();
  auto raw = savefixtures::ReadBytes(dir + "total.bin");
  SaveRoot dumped = savefixtures::ParseDump(savefixtures::ReadText(dir + "total.txt"));
  // Compares the full length too, so padding written into the bare stream would fail here.
  EXPECT_EQ(EncodeRawStream(savefixtures::Replay(dumped, History::Adds)), raw);

  auto read = DecodeRawStreamAs<UserTotalData>(raw);
  ASSERT_TRUE(read) << read.error;
  EXPECT_TRUE(savefixtures::SameRoot(dumped, *read.value));

  // The save-file form of the same stream is the stream plus zero padding.
  auto padded = base64::Decode(savefixtures::ReadText(dir + "total.b64"));
  ASSERT_TRUE(padded);
  ASSERT_EQ(padded->size(), 8192u);
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), padded->begin()));
  EXPECT_TRUE(
      std::all_of(padded->begin() + static_cast<long>(raw.size()), padded->end(), [](auto b) { return b == 0; }));
}

TEST(SaveCodecTest, SharedRecordIsWrittenOnceAndReadBackShared) {
  auto cat = std::make_shared<UserCatData>(1000001, 2, 3, true, 1766000000.0);
  DotNetList<UserCatData> cats;
  cats.Add(cat);
  cats.Add(std::make_shared<UserCatData>(1000002, 1, 0, false, 0.0));
  // The same pointer a second time: the list has three elements but only two records.
  cats.Add(cat);
  auto bytes = EncodeRawStream(cats);
  auto read = DecodeRawStreamAs<DotNetList<UserCatData>>(bytes);
  ASSERT_TRUE(read) << read.error;
  ASSERT_EQ(read.value->size(), 3);
  // Comparing addresses, not contents, shows that the reader gives one object back for both
  // places. Changing the cat through one element then changes the other.
  EXPECT_EQ((*read.value)[0].get(), (*read.value)[2].get());
  EXPECT_NE((*read.value)[0].get(), (*read.value)[1].get());
  EXPECT_EQ((*read.value)[2]->id, 1000001);

  // Two distinct records with the same content are two objects: one more
  // ClassWithId record of 9 + 21 bytes.
  DotNetList<UserCatData> copies;
  copies.Add(cat);
  copies.Add(std::make_shared<UserCatData>(1000002, 1, 0, false, 0.0));
  copies.Add(std::make_shared<UserCatData>(*cat));
  // The 9 bytes are the record type and two ids of 4 bytes each; the 21 are three Int32, one bool
  // and one double: 12 + 1 + 8.
  EXPECT_EQ(EncodeRawStream(copies).size(), bytes.size() + 30);
}

TEST(SaveCodecTest, TypedDecodeRefusesAnotherRoot) {
  std::string dir = savefixtures::FixtureDir();
  // The file itself is sound; it is refused only because its root is another list, and the message
  // names both types.
  auto read = DecodeSaveFileAs<DotNetList<UserItemData>>(savefixtures::ReadText(dir + "cats.b64"));
  EXPECT_FALSE(read);
  EXPECT_EQ(read.error, "the root is List<UserCatData>, not List<UserItemData>");
}

}  // namespace
