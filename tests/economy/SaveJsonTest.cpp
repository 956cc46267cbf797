/*
 * Checks that saves pass through JSON and back without loss, and that bad input is refused with a
 * precise message. The first tests call the codec and JSON functions directly, going from a root
 * to JSON text, back to a root and on to the encoded stream. When PURRVALE_SAVETOOL_BINARY is
 * defined, further tests run the save tool as a child process and judge its exit status, output
 * and files. Each of those works in a temporary folder of its own, which the fixture class creates
 * and removes.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>

#include "SaveFixtures.h"
#include "economy/SaveJson.h"
#include "platform/io/FileStore.h"

namespace {

namespace fs = std::filesystem;

// Stems of the .b64 files in the fixture folder; both round-trip tests walk this list, so a new
// name is covered by the library and the tool alike.
const char* kFixtureNames[] = {"new_items",      "new_achievements", "new_install", "new_fishing", "new_bobber",
                               "new_dailyquest", "tutorial",         "cats",        "buildings",   "buffs",
                               "ownobj",         "install_gap",      "empty_cats",  "total",       "big_items",
                               "sparse",         "nulls_255",        "nulls_256"};

TEST(SaveJsonTest, EveryFixtureSurvivesJsonByteForByte) {
  for (const char* name : kFixtureNames) {
    SCOPED_TRACE(name);
    std::string file = savefixtures::ReadText(savefixtures::FixtureDir() + name + ".b64");
    DecodeResult read = DecodeSaveFile(file);
    // ASSERT and not EXPECT, because the next step dereferences the result; the first fixture that
    // fails to decode ends the test.
    ASSERT_TRUE(read) << read.error;
    std::string text = SaveRootToJson(*read.root).Write();
    std::string error;
    auto json = Json::Parse(text, &error);
    ASSERT_TRUE(json) << error;
    auto root = SaveRootFromJson(*json, &error);
    ASSERT_TRUE(root) << error;
    // Comparing the encoded text with the original file also covers details a comparison of fields
    // could miss, such as list capacity and version.
    EXPECT_EQ(EncodeSaveFile(*root), file);
  }
}

template <class M>
bool SameBits(M a, M b) {
  // With == a NaN would never match itself, and a lost sign on -0.0 would go unnoticed.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SaveJsonTest, NumbersKeepTheirBits) {
  using F = std::numeric_limits<float>;
  using D = std::numeric_limits<double>;
  const float floats[] = {-0.0f,           F::denorm_min(), F::max(), -F::infinity(), F::quiet_NaN(),
                          -F::quiet_NaN(), 3.69999981f,     1e-7f,    123456789.0f};
  const double doubles[] = {
      -0.0,  D::denorm_min(),  D::max(), D::infinity(), D::quiet_NaN(), -D::quiet_NaN(), 0.66666666666666663,
      1e-07, 1766012345.678901};
  DotNetList<UserBuildingData> list;
  // One index drives both tables, so doubles needs at least as many entries as floats; both have
  // nine. Each value is also stored negated, which tests the opposite sign: -0.0f in posX puts
  // 0.0f in posY.
  for (std::size_t i = 0; i < std::size(floats); ++i)
    list.Add(std::make_shared<UserBuildingData>(static_cast<int>(i), -1, floats[i], -floats[i], true, false, doubles[i],
                                                -doubles[i]));
  std::string error;
  auto json = Json::Parse(SaveRootToJson(list).Write(), &error);
  ASSERT_TRUE(json) << error;
  auto root = SaveRootFromJson(*json, &error);
  ASSERT_TRUE(root) << error;
  const auto& back = std::get<DotNetList<UserBuildingData>>(*root);
  // A shorter list must stop the test here, before the loop indexes back.
  ASSERT_EQ(back.size(), list.size());
  for (int i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(back[i]->posX, list[i]->posX));
    EXPECT_TRUE(SameBits(back[i]->posY, list[i]->posY));
    EXPECT_TRUE(SameBits(back[i]->timeStamp, list[i]->timeStamp));
    EXPECT_TRUE(SameBits(back[i]->accumulateProduct, list[i]->accumulateProduct));
  }
}

TEST(SaveJsonTest, SharedRecordsStayShared) {
  // Items 0 and 2 are one object, not two equal ones. Their fields would still match if they came
  // back as separate copies, so the test compares encoded streams instead.
  auto item = std::make_shared<UserItemData>(3, 150.0);
  DotNetList<UserItemData> list;
  list.Add(item);
  list.Add(std::make_shared<UserItemData>(4, 0.0));
  list.Add(item);
  std::string error;
  auto root = SaveRootFromJson(*Json::Parse(SaveRootToJson(list).Write()), &error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(EncodeRawStream(*root), EncodeRawStream(list));
}

TEST(SaveJsonTest, BadDocumentsSayWhatAndWhere) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"type": "List<UserItemData>", "capacity": 4, "version": 1, "items": [{"id": 1, "value": 2},])",
       "JSON: unexpected character ']' at line 1, column 93"},
      {"{\n  \"type\": \"List<UserItemData>\",\n  \"capacity\": 4 4}",
       "JSON: expected ',' or '}' at line 3, column 17"},
      {R"({"type": "List<UserItemData>", "capacity": 4, "version": 1, "items": [{"id": 1.5, "value": 2}]})",
       "items[0].id: 1.5 is not an integer"},
      {R"({"type": "List<UserItemData>", "capacity": 4, "version": 1, "items": [{"id": 1}]})",
       "items[0]: member \"value\" is missing"},
      {R"({"type": "List<UserItemData>", "capacity": 4, "version": 1, "items": [{"id": 1, "value": 2, "x": 0}]})",
       "items[0]: unknown member \"x\""},
      {R"({"type": "List<UserItemData>", "capacity": 4, "version": 1, "items": [null]})", "items[0]: is null"},
      {R"({"type": "List<UserItemData>", "capacity": 0, "version": 1, "items": [{"id": 1, "value": 2}]})",
       "capacity 0 is below the count 1"},
      {R"({"type": "List<UserItemData>", "capacity": 4, "version": 99999999999, "items": []})",
       "version: 99999999999 is out of range"},
      {R"({"type": "List<UserCatData>", "capacity": 4, "version": 1, "items": [{"id": 1, "level": 1, "piece": 0, "install": 1, "timeStamp": 0}]})",
       "items[0].install: expected true or false"},
      {R"({"type": "UserDailyQuest", "value": {"timeStamp": 1, "counts": [0, 0, 0], "reward": []}})",
       "value.counts: has 3 elements, not 6"},
      {R"({"type": "UserTutorialData", "value": {"Count": 1}, "extra": 1})", "unknown member \"extra\""},
      {R"({"type": "UserCat", "value": {}})", "type: unknown root type \"UserCat\""},
      {R"({"type": "List<UserBuildingData>", "capacity": 4, "version": 1, "items": [{"id": 1, "level": 1, "posX": 1e39, "posY": 0, "install": true, "flip": false, "timeStamp": 0, "accumulateProduct": 0}]})",
       "items[0].posX: 1e39 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto json = Json::Parse(c.json, &error);
    // Syntax errors already end at Json::Parse, which leaves json empty. A document that parses
    // must be refused by SaveRootFromJson; both report through the same error string.
    if (json) {
      EXPECT_FALSE(SaveRootFromJson(*json, &error));
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

#ifdef PURRVALE_SAVETOOL_BINARY

// Runs the save tool; returns its exit status and what it printed.
struct ToolRun {
  // Exit status of the command, or -1 if it did not exit normally.
  int status;
  std::string out, err;
};

class SaveToolTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folders. A leftover folder of the same name is cleared first, so a test starts empty.
    dir_ = fs::temp_directory_path() / ("purrvale-savetool-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A tool that hangs is stopped after 30 s (status 124).
  ToolRun Tool(const std::string& args) {
    // Each call overwrites these two files, so their text is read into the result before
    // returning. The shell splits the command at spaces, so paths passed in args must not contain
    // any.
    std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    int raw = std::system(
        ("timeout 30 " + std::string(PURRVALE_SAVETOOL_BINARY) + " " + args + " >" + out + " 2>" + err).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, savefixtures::ReadText(out), savefixtures::ReadText(err)};
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(SaveToolTest, DumpThenEncodeGivesTheSameBytes) {
  std::string fixtures = savefixtures::FixtureDir();
  for (const char* name : kFixtureNames) {
    SCOPED_TRACE(name);
    ToolRun dump = Tool("dump " + fixtures + name + ".b64");
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it. A named stream would still be open during the next call.
    std::ofstream(Path("dump.json")) << dump.out;
    ToolRun encode = Tool("encode " + Path("dump.json") + " " + Path("out.b64"));
    ASSERT_EQ(encode.status, 0) << encode.err;
    EXPECT_EQ(savefixtures::ReadText(Path("out.b64")), savefixtures::ReadText(fixtures + name + ".b64"));
  }
  // The same round trip on the binary form of the stream, without the Base64 layer.
  ToolRun dump = Tool("dump --raw " + fixtures + "total.bin");
  ASSERT_EQ(dump.status, 0) << dump.err;
  std::ofstream(Path("total.json")) << dump.out;
  ASSERT_EQ(Tool("encode --raw " + Path("total.json") + " " + Path("total.bin")).status, 0);
  EXPECT_EQ(savefixtures::ReadBytes(Path("total.bin")), savefixtures::ReadBytes(fixtures + "total.bin"));
}

TEST_F(SaveToolTest, BadInputExitsNonZeroWithAMessage) {
  std::string fixtures = savefixtures::FixtureDir();
  std::ofstream(Path("bad.json")) << R"({"type": "UserTutorialData", "value": {"Count": "x"}})";
  // 24 valid characters come before the asterisk, and this message counts from 0, hence character
  // 24 below.
  std::ofstream(Path("bad.b64")) << "AAEAAAD/////AQAAAAAAAAAM*gAA";
  struct Case {
    std::string args;
    int status;
    const char* err;
  };
  // Status 2 stands for a wrong command line, with the usage text; status 1 for a proper command
  // whose input is bad.
  const Case cases[] = {
      {"", 2, "usage: purrvale-save"},
      {"dump", 2, "usage"},
      {"dump --fast x", 2, "usage"},
      {"frobnicate x", 2, "usage"},
      {"dump " + Path("none.b64"), 1, "none.b64: cannot open"},
      {"dump " + Path("bad.b64"), 1, "bad.b64: invalid Base64: '*' at character 24"},
      {"dump " + fixtures + "total.bin", 1, "invalid Base64"},
      {"dump --raw " + fixtures + "total.b64", 1, "stream does not start with a serialization header"},
      {"encode " + Path("bad.json") + " " + Path("out.b64"), 1, "bad.json: value.Count: expected an integer"},
      {"encode " + fixtures + "tutorial.b64 " + Path("out.b64"), 1, "tutorial.b64: JSON: unexpected character 'A'"},
      {"check " + Path("nowhere"), 1, "nowhere: not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // Two of the cases name out.b64 as their target, and both must fail before creating it.
  EXPECT_FALSE(fs::exists(Path("out.b64"))) << "nothing is written from bad input";
}

TEST_F(SaveToolTest, CheckListsTheDamagedFiles) {
  std::string fixtures = savefixtures::FixtureDir();
  fs::create_directories(Path("data"));
  fs::copy_file(fixtures + "new_items.b64", Path("data/UDataItem.bin"));
  fs::copy_file(fixtures + "tutorial.b64", Path("data/UDataTutorial.bin"));
  ToolRun good = Tool("check " + Path("data"));
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_NE(good.out.find("UDataItem.bin: ok (List<UserItemData>)"), std::string::npos) << good.out;
  // A missing save is listed but is not damage: the status above is still 0.
  EXPECT_NE(good.out.find("UDataCat.bin: missing"), std::string::npos) << good.out;

  // A sound stream under the wrong file name: it decodes, but its root type is not the one
  // expected of that file.
  fs::copy_file(fixtures + "cats.b64", Path("data/UDataBuilding.bin"));
  std::string text = savefixtures::ReadText(fixtures + "new_fishing.b64");
  // 400 is a multiple of 4, so the cut text is still whole Base64 and decodes to 300 bytes. The
  // error therefore comes from the stream reader, not the Base64 decoder.
  std::ofstream(Path("data/UDataFishingSkill.bin")) << text.substr(0, 400);
  ToolRun bad = Tool("check " + Path("data"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("UDataBuilding.bin: DAMAGED: the root is List<UserCatData>, not List<UserBuildingData>"),
            std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find("UDataFishingSkill.bin: DAMAGED: truncated stream"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("2 damaged files"), std::string::npos) << bad.out;
}

// The real disk, except that the cat file cannot be renamed into place: a
// batch stops half-way and leaves its journal.
class NoRenameToCats : public PosixFileSystem {
 public:
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    // The slash makes this match the cat file's exact name; renames to other targets reach the
    // disk as usual.
    if (!to.ends_with("/UDataCat.bin")) return PosixFileSystem::Rename(from, to, error);
    error = "operation not permitted";
    return false;
  }
};

TEST_F(SaveToolTest, CheckReportsDamagedBackupsAnInterruptedBatchAndRefusesAPipe) {
  std::string fixtures = savefixtures::FixtureDir();
  fs::create_directories(Path("data"));
  fs::copy_file(fixtures + "new_items.b64", Path("data/UDataItem.bin"));
  // Opening a pipe for reading blocks while it has no writer. A tool that tried it would be
  // stopped by the timeout with status 124 instead of the expected 1.
  ASSERT_EQ(::mkfifo(Path("data/UDataTutorial.bin").c_str(), 0600), 0);
  NoRenameToCats disk;
  std::string error, warning;
  // The item file is replaced, then the rename to the cat file fails, so the call returns false.
  // The journal left behind is what the tool later reports as 1 of 2 files replaced.
  EXPECT_FALSE(
      FileStore(disk).ReplaceAll({{Path("data/UDataItem.bin"), savefixtures::ReadText(fixtures + "big_items.b64")},
                                  {Path("data/UDataCat.bin"), savefixtures::ReadText(fixtures + "cats.b64")}},
                                 error, warning));
  // Written after the batch so that this content is what the tool finds. Its 24 characters are
  // whole Base64 for 18 bytes, so the fault shows up as a truncated stream.
  std::ofstream(Path("data/UDataItem.bin.bak")) << "AAEAAAD/////AQAAAAAAAAAM";
  ToolRun run = Tool("check " + Path("data"));
  EXPECT_EQ(run.status, 1);
  // The two damaged files are the backup and the pipe; the interrupted batch has its own line and
  // is not counted.
  for (const char* line : {"UDataItem.bin: ok (List<UserItemData>)", "UDataItem.bin.bak: DAMAGED: truncated stream",
                           "UDataTutorial.bin: DAMAGED: not a regular file",
                           "saves.journal: INTERRUPTED: an interrupted save batch of UDataItem.bin, UDataCat.bin: "
                           "1 of 2 files replaced",
                           "2 damaged files"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

#endif

}  // namespace
