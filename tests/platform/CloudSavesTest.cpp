/*
 * Checks a cloud-save service that keeps its saved games in a folder, from signing in to opening,
 * reading and committing. Answers wait in a queue shared by the whole process, so the helpers make
 * a request, deliver the answers and return what the callback left in a local variable. Opening
 * gives the metadata that reads and commits take as their handle, until a commit uses it up. Disk
 * faults come from an in-memory disk, damage from files written straight into the folder.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/MemoryDisk.h"
#include "platform/SceneFixture.h"
#include "platform/core/Device.h"
#include "platform/io/CloudSaves.h"
#include "platform/io/FolderCloudSaves.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class CloudSavesTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The queue of answers is static, so one left by an earlier test could otherwise run here,
    // calling back into variables that no longer exist.
    CloudSaves::DropAnswers();
    folder = fs::temp_directory_path() / ("purrvale-cloud-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only removed, not created: the sign-in test checks that the folder stays absent until a
    // player is there.
    fs::remove_all(folder);
    cloud = std::make_unique<FolderCloudSaves>(folder.string());
  }
  void TearDown() override {
    CloudSaves::DropAnswers();
    fs::remove_all(folder);
    SceneTest::TearDown();
  }

  bool SignIn() {
    std::optional<bool> result;
    cloud->Authenticate([&](bool ok) { result = ok; });
    CloudSaves::DeliverAnswers();
    return result.value_or(false);
  }
  std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(const std::string& name) {
    // TimeoutError stands until the callback runs, so a request that is never answered cannot pass
    // for a success.
    std::pair<SavedGameRequestStatus, SavedGameMetadata> result{SavedGameRequestStatus::TimeoutError, {}};
    cloud->OpenWithAutomaticConflictResolution(name, SavedGameDataSource::ReadCacheOrNetwork,
                                               SavedGameConflictStrategy::UseLastKnownGood,
                                               [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
                                                 result = {s, m};
                                               });
    CloudSaves::DeliverAnswers();
    return result;
  }
  std::pair<SavedGameRequestStatus, Bytes> Read(const SavedGameMetadata& game) {
    std::pair<SavedGameRequestStatus, Bytes> result{SavedGameRequestStatus::TimeoutError, {}};
    cloud->ReadBinaryData(game, [&](SavedGameRequestStatus s, const Bytes& b) { result = {s, b}; });
    CloudSaves::DeliverAnswers();
    return result;
  }
  // Takes the handle by const reference, so the caller's metadata still says open after the commit
  // and can be used to try a spent handle again.
  std::pair<SavedGameRequestStatus, SavedGameMetadata> Commit(const SavedGameMetadata& game, Bytes data,
                                                              SavedGameMetadataUpdate update = {}) {
    std::pair<SavedGameRequestStatus, SavedGameMetadata> result{SavedGameRequestStatus::TimeoutError, {}};
    cloud->CommitUpdate(game, update, std::move(data), [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
      result = {s, m};
    });
    CloudSaves::DeliverAnswers();
    return result;
  }

  fs::path folder;
  std::unique_ptr<FolderCloudSaves> cloud;
};

TEST_F(CloudSavesTest, AnswersComeAtTheNextFrameNotInsideTheRequest) {
  std::vector<std::string> order;
  cloud->Authenticate([&](bool ok) {
    order.push_back(ok ? "signed in" : "refused");
    // A request made inside an answer is answered at a later frame.
    cloud->OpenWithAutomaticConflictResolution(
        "Purrvale", SavedGameDataSource::ReadCacheOrNetwork, SavedGameConflictStrategy::UseLastKnownGood,
        [&](SavedGameRequestStatus s, const SavedGameMetadata&) { order.push_back(ToString(s)); });
  });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(CloudSaves::PendingAnswers(), 1u);
  // A frame delivers the answers that were waiting when it began; the open queued by the sign-in
  // callback stays for the second frame.
  Frame();
  EXPECT_EQ(order, std::vector<std::string>{"signed in"});
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"signed in", "Success"}));
  EXPECT_EQ(CloudSaves::PendingAnswers(), 0u);
}

TEST_F(CloudSavesTest, RefusedSignInLeavesEveryRequestUnauthenticated) {
  cloud->refuseSignIn = true;
  EXPECT_FALSE(SignIn());
  EXPECT_FALSE(cloud->IsAuthenticated());
  EXPECT_EQ(Open("Purrvale").first, SavedGameRequestStatus::AuthenticationError);
  EXPECT_FALSE(fs::exists(folder)) << "nothing is touched without a player";

  cloud->refuseSignIn = false;
  ASSERT_TRUE(SignIn());
  auto [status, game] = Open("Purrvale");
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  // The handle was obtained while signed in, which shows that a commit checks the sign-in itself
  // and does not rely on the earlier open.
  cloud->SignOut();
  EXPECT_EQ(Commit(game, {1, 2, 3}).first, SavedGameRequestStatus::AuthenticationError);
  EXPECT_FALSE(fs::exists(cloud->PathOf("Purrvale")));
}

TEST_F(CloudSavesTest, CommitThenReadGivesTheSameBytesAndMetadata) {
  ASSERT_TRUE(SignIn());
  auto [status, fresh] = Open("Purrvale");
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_TRUE(fresh.isOpen);
  auto [readStatus, none] = Read(fresh);
  EXPECT_EQ(readStatus, SavedGameRequestStatus::Success);
  EXPECT_TRUE(none.empty()) << "a saved game never written holds no bytes";

  WallClock::SetFake(1000.0);
  // Zero, line feed, carriage return and 255, ending in two line feeds, would show up text-mode
  // translation, a stop at a zero byte or trimming at the end.
  Bytes data{0, 1, 2, 10, 13, 255, '\n', '\n'};
  SavedGameMetadataUpdate update;
  // The line feed and the percent sign are there to test the escaping of the stored description,
  // which must come back unchanged.
  update.description = "garden\n100% cats";
  auto [commitStatus, committed] = Commit(fresh, data, update);
  ASSERT_EQ(commitStatus, SavedGameRequestStatus::Success);
  EXPECT_FALSE(committed.isOpen);
  EXPECT_EQ(committed.lastModified, 1000.0);
  EXPECT_EQ(Commit(fresh, {9}).first, SavedGameRequestStatus::BadInputError) << "a commit uses up its handle";
  EXPECT_EQ(Read(fresh).first, SavedGameRequestStatus::BadInputError);

  // An empty change keeps the description.
  auto [again, reopened] = Open("Purrvale");
  ASSERT_EQ(again, SavedGameRequestStatus::Success);
  EXPECT_EQ(reopened.description, "garden\n100% cats");
  EXPECT_EQ(Read(reopened).second, data);
  ASSERT_EQ(Commit(reopened, {7, 7}).first, SavedGameRequestStatus::Success);
  auto [third, last] = Open("Purrvale");
  EXPECT_EQ(last.description, "garden\n100% cats");
  EXPECT_EQ(Read(last).second, (Bytes{7, 7}));

  // The saved game itself must end in .savedgame and whatever else is there in .bak, so a leftover
  // ending in .tmp would fail.
  for (auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().extension(), entry.path().filename() == "Purrvale.savedgame" ? ".savedgame" : ".bak")
        << "no temporary file is left behind: " << entry.path();
}

TEST_F(CloudSavesTest, AFailedCommitKeepsTheCopyBeforeIt) {
  MemoryDisk disk;
  cloud = std::make_unique<FolderCloudSaves>(folder.string(), disk);
  ASSERT_TRUE(SignIn());
  ASSERT_EQ(Commit(Open("Purrvale").second, {1, 2, 3}).first, SavedGameRequestStatus::Success);
  auto [status, game] = Open("Purrvale");
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  for (int step = 1; step <= 3; ++step) {
    // FailAt counts calls from the disk's start, so the count so far is added: with 10 calls made,
    // step 2 fails call 12, the second one of the coming commit.
    disk.FailAt(disk.calls() + step);
    EXPECT_EQ(Commit(game, {9, 9}).first, SavedGameRequestStatus::InternalError) << "failing call " << step;
    game = Open("Purrvale").second;
    EXPECT_EQ(Read(game).second, (Bytes{1, 2, 3})) << "failing call " << step;
  }
}

TEST_F(CloudSavesTest, NamesThatAreNotPlainFileNamesAreRefused) {
  ASSERT_TRUE(SignIn());
  // 101 letters are one too many, as the 100 accepted below show.
  for (const std::string& name :
       std::vector<std::string>{"", "../Purrvale", "a/b", ".hidden", "a\\b", "sp ace", std::string(101, 'x')}) {
    EXPECT_EQ(Open(name).first, SavedGameRequestStatus::BadInputError) << name;
  }
  EXPECT_EQ(Open(std::string(100, 'x')).first, SavedGameRequestStatus::Success);
  EXPECT_FALSE(fs::exists(folder.parent_path() / "Purrvale.savedgame"));
}

TEST_F(CloudSavesTest, DamagedFilesOpenButDoNotRead) {
  Bytes good = FolderCloudSaves::Encode({"d", 5, 6, {1, 2, 3}});
  std::string text(good.begin(), good.end());
  // The last four cases each spoil one thing in a good file. Dropping the last byte leaves two
  // where the length says 3, and adding an x leaves four; the replaced pieces are 8 and 13
  // characters long, so the rest of the file stays as it was.
  const std::pair<const char*, std::string> cases[] = {
      {"not a saved game", "hello"},
      {"empty file", ""},
      {"bytes cut short", text.substr(0, text.size() - 1)},
      {"bytes added", text + "x"},
      {"bad length", std::string(text).replace(text.find("length 3"), 8, "length x")},
      {"bad escape", std::string(text).replace(text.find("description d"), 13, "description %G1")},
  };
  ASSERT_TRUE(SignIn());
  for (const auto& [what, content] : cases) {
    fs::create_directories(folder);
    std::ofstream(cloud->PathOf("Purrvale"), std::ios::binary) << content;
    auto [status, game] = Open("Purrvale");
    ASSERT_EQ(status, SavedGameRequestStatus::Success) << what;
    EXPECT_EQ(Read(game).first, SavedGameRequestStatus::InternalError) << what;
  }
  FolderCloudSaves::Stored back;
  ASSERT_TRUE(FolderCloudSaves::Decode(good, back));
  EXPECT_EQ(back.data, (Bytes{1, 2, 3}));
  EXPECT_EQ(back.totalTimePlayedSeconds, 5);
}

TEST_F(CloudSavesTest, DefaultFolderIsBesideTheDataFolder) {
  // The data folder is set for the whole process, so it is kept here and put back at the end for
  // later tests.
  std::string before = Device::DataFolder();
  Device::SetDataFolder((folder / "data").string());
  EXPECT_EQ(fs::path(CloudSaves::DefaultFolder()), folder / "cloud");
  // A trailing slash must not count as an empty last folder name, which would put the cloud folder
  // inside data.
  Device::SetDataFolder((folder / "data").string() + "/");
  EXPECT_EQ(fs::path(CloudSaves::DefaultFolder()), folder / "cloud");
  CloudSaves::UseFolder("/somewhere/else");
  EXPECT_EQ(CloudSaves::DefaultFolder(), "/somewhere/else");
  CloudSaves::UseFolder("");
  Device::SetDataFolder(before);
}

}  // namespace
