// The cloud save on a real WebDAV server (rclone serve webdav on 127.0.0.1)
// from booted games: a garden carried from one data folder to another byte
// for byte, another device's save refused as a conflict until the player
// chooses, and every failure leaving the local files as they were.
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "EconomyFixture.h"
#include "economy/GoogleManager.h"
#include "economy/SaveCodec.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/io/CloudAccount.h"
#include "platform/io/WebDavCloudSaves.h"
#include "support/DavServers.h"

namespace fs = std::filesystem;

namespace {

using Report = GoogleManager::Report;
using Status = SavedGameRequestStatus;
using Files = std::map<std::string, std::string>;

GoogleManager& Google() { return *Scene::Current().Find("GoogleManager")->GetComponent<GoogleManager>(); }
DataManager& Data() { return *DataManager::instance; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every save file of the data folder, as written.
Files SaveFiles(const std::string& folder) {
  Data().FlushSaves();
  Files files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".bin") files[entry.path().filename().string()] = Read(entry.path());
  return files;
}

std::string StateBytes() {
  auto bytes = EncodeRawStream(SaveRoot(GoogleManager::CurrentTotalData()));
  return std::string(bytes.begin(), bytes.end());
}

fs::path TempFolder(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::temp_directory_path() / ("purrvale-dav-" + std::to_string(::getpid()) + "-" + info->name() + "-" + what);
}

// The cloud of each run: the server's folder for `user`, with this data folder's own version file.
Harness::Options OnServer(const std::string& url, const std::string& password) {
  Harness::Options o;
  o.cloud = [url, password]() -> std::unique_ptr<CloudSaves> {
    std::string error;
    auto service = CloudSaves::ForServer(url, password, error);
    EXPECT_TRUE(service) << error;
    return service;
  };
  return o;
}

// Records what the game reports, beside the options page that hears it too.
class Reports {
 public:
  Reports() { Listen(); }
  void Listen() {
    auto page = GoogleManager::onReport;
    GoogleManager::onReport = [this, page](Report r) {
      seen.push_back(r);
      if (page) page(r);
    };
  }
  // Lets the answers arrive (no frame runs, so nothing else in the game
  // changes) until `report` is told, for at most 20 s.
  bool Await(Report report) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      for (Report r : seen)
        if (r == report) return true;
      if (CloudSaves::PendingAnswers())
        CloudSaves::DeliverAnswers();
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // The sign-in at start (whose answer may come within the boot's frame):
  // true once it succeeded, false once it failed or after 20 s.
  static bool AwaitSignIn() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    CloudSaves& cloud = CloudSaves::Active();
    while (std::chrono::steady_clock::now() < deadline) {
      if (cloud.IsAuthenticated()) return true;
      if (cloud.SignInStatus() != Status::Success) return false;
      if (CloudSaves::PendingAnswers())
        CloudSaves::DeliverAnswers();
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Waits for the first outcome after the ones seen so far.
  Report Next() {
    std::size_t from = seen.size();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen.size() == from && std::chrono::steady_clock::now() < deadline) {
      if (CloudSaves::PendingAnswers())
        CloudSaves::DeliverAnswers();
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return seen.size() > from ? seen[from] : Report::Loaded;
  }
  std::vector<Report> seen;
};

// rclone by default; PURRVALE_TEST_DAV_URL (a folder with the user tabby in
// it), PURRVALE_TEST_DAV_ROOT (that folder on disk) and
// PURRVALE_TEST_DAV_PASSWORD name another server (scripts/dav-apache-check).
class WebDavCloudSave : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* external = std::getenv("PURRVALE_TEST_DAV_URL");
    const char* externalRoot = std::getenv("PURRVALE_TEST_DAV_ROOT");
    if (external && externalRoot) {
      url = std::string(external) + "gardens/";
      root = externalRoot;
      fs::remove_all(root / "gardens");
      return;
    }
    root = TempFolder("server");
    fs::remove_all(root);
    server = std::make_unique<RcloneServer>(root, "tabby", TestPassword());
    ASSERT_TRUE(server->Started()) << server->Problem();
    url = server->Url("/gardens/");
  }
  void TearDown() override {
    if (!server) {
      fs::remove_all(root / "gardens");
      return;
    }
    server.reset();
    fs::remove_all(root);
  }
  std::unique_ptr<Harness> Boot(const std::string& password = TestPassword()) {
    auto game = std::make_unique<EconomyHarness>(OnServer(url, password));
    reports.Listen();
    return game;
  }
  fs::path CloudFile() const { return root / "gardens" / "Purrvale.nrbf"; }

  fs::path root;
  std::unique_ptr<RcloneServer> server;
  std::string url;
  Reports reports;
};

TEST_F(WebDavCloudSave, ASaveFromOneDataFolderLoadsIntoAnotherByteForByte) {
  Files saved;
  std::string savedState;
  {
    auto a = Boot();
    ASSERT_TRUE(Reports::AwaitSignIn()) << "the sign-in at start made the folder";
    Data().CheckEnoughItem(0, 100);
    Data().CatADNormalGacha(1);
    Data().uTutorialData->Count = 6;
    Data().SaveTutorialData();
    Data().AddDailyCount(2, 3);
    Google().SaveCloud();
    ASSERT_TRUE(reports.Await(Report::Saved));
    EXPECT_TRUE(Log::Contains("Save!!"));
    // Every file of the garden, as a load writes them all.
    Data().SaveAllData();
    saved = SaveFiles(a->DataFolder());
    savedState = StateBytes();
    EXPECT_EQ(Read(CloudFile()), savedState) << "the raw stream, nothing around it";
    auto summary = CloudSummary::FromJson(Read(root / "gardens" / "Purrvale.json"));
    EXPECT_TRUE(summary.known);
    EXPECT_EQ(summary.cats, 1);
  }
  auto b = Boot();
  ASSERT_NE(SaveFiles(b->DataFolder()), saved) << "a new garden to begin with";
  Google().PeekCloud();
  ASSERT_TRUE(reports.Await(Report::LoadReady)) << "a load first shows what the cloud holds";
  EXPECT_EQ(GoogleManager::cloudSummary.cats, 1);
  EXPECT_EQ(GoogleManager::localSummary.cats, 0);
  Google().LoadCloud();
  ASSERT_TRUE(reports.Await(Report::Loaded));
  EXPECT_TRUE(Log::Contains("Load!!"));
  EXPECT_TRUE(b->QuitRequested());
  EXPECT_TRUE(Device::restartRequested) << "the game starts again by itself";
  EXPECT_EQ(SaveFiles(b->DataFolder()), saved);
  b->Restart();
  EXPECT_EQ(StateBytes(), savedState);
}

// Puts a garden in the cloud as another device does, which has seen the cloud's copy.
void SaveFromAnotherDevice(const std::string& folder, const std::string& stateFile, const std::string& bytes, int cats,
                           bool replacing, Status expected) {
  WebDavCloudSaves other({folder, "tabby", TestPassword()}, stateFile);
  std::optional<Status> outcome;
  other.Authenticate([&](bool ok) {
    ASSERT_TRUE(ok);
    other.OpenWithAutomaticConflictResolution(
        "Purrvale", SavedGameDataSource::ReadCacheOrNetwork, SavedGameConflictStrategy::UseLastKnownGood,
        [&](Status, const SavedGameMetadata& game) {
          SavedGameMetadataUpdate update;
          CloudSummary s;
          s.known = true;
          s.cats = cats;
          s.savedAt = 1;
          update.summary = s.ToJson();
          update.replaceOpenedCopy = replacing;
          other.CommitUpdate(game, update, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                             [&](Status st, const SavedGameMetadata&) { outcome = st; });
        });
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!outcome && std::chrono::steady_clock::now() < deadline) {
    if (CloudSaves::PendingAnswers())
      CloudSaves::DeliverAnswers();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, expected);
}

TEST_F(WebDavCloudSave, AnotherDevicesSaveInBetweenIsAConflictUntilThePlayerChooses) {
  auto game = Boot();
  Google().SaveCloud();
  ASSERT_TRUE(reports.Await(Report::Saved));
  std::string folder = url;
  folder.replace(folder.find("tabby@"), 6, "");
  const fs::path elsewhere = TempFolder("other-device");
  fs::create_directories(elsewhere);

  // A device that never saw the cloud's copy cannot replace it.
  SaveFromAnotherDevice(folder, (elsewhere / "fresh.json").string(), "theirs", 7, false, Status::ConflictError);
  EXPECT_EQ(Read(CloudFile()), StateBytes());
  // One that chose to does; then this device's next save is refused, even after a restart.
  SaveFromAnotherDevice(folder, (elsewhere / "chose.json").string(), "their garden", 7, true, Status::Success);
  game->Restart();
  reports.Listen();
  Data().CatADNormalGacha(1);
  Data().CatADNormalGacha(1);
  Google().SaveCloud();
  ASSERT_TRUE(reports.Await(Report::Conflict));
  EXPECT_EQ(GoogleManager::lastStatus, Status::ConflictError);
  EXPECT_TRUE(Log::Contains("Save Fail!!"));
  EXPECT_EQ(Read(CloudFile()), "their garden") << "nothing was overwritten";
  EXPECT_EQ(GoogleManager::cloudSummary.cats, 7);
  EXPECT_EQ(GoogleManager::localSummary.cats, 2);

  // The player keeps this device's garden.
  reports.seen.clear();
  Google().KeepLocal();
  ASSERT_TRUE(reports.Await(Report::Saved));
  EXPECT_EQ(Read(CloudFile()), StateBytes());
  EXPECT_EQ(CloudSummary::FromJson(Read(root / "gardens" / "Purrvale.json")).cats, 2);
  reports.seen.clear();
  Google().SaveCloud();
  EXPECT_EQ(reports.Next(), Report::Saved) << "this device's copy again";
  fs::remove_all(elsewhere);
}

TEST_F(WebDavCloudSave, EveryFailureLeavesTheLocalFilesAsTheyWereAndSaysWhich) {
  if (!server) GTEST_SKIP() << "stops its server: rclone only";
  // Something to load and to damage.
  {
    auto first = Boot();
    Google().SaveCloud();
    ASSERT_TRUE(reports.Await(Report::Saved));
  }
  StubDavServer full([](const std::string& method) { return method == "PUT" ? 507 : 404; });
  StubDavServer dies([](const std::string& method) { return method == "PUT" ? -1 : 404; });

  struct Case {
    const char* what;
    std::string address;
    std::string password;
    std::function<void()> afterSignIn;
    bool signsIn;
    bool load;
    Report told;
    Status why;
  };
  // Another client writes something that is no garden.
  auto damage = [&] {
    auto http = HttpClient::Make();
    std::promise<int> stored;
    HttpRequest put{"PUT",   url.substr(0, 7) + url.substr(url.find('@') + 1) + "Purrvale.nrbf",
                    {},      "scrambled",
                    "tabby", TestPassword()};
    http->Send(put, [&](HttpResponse r) { stored.set_value(r.status); });
    ASSERT_EQ(stored.get_future().get(), 201);
  };
  auto stop = [&] { server->Kill(); };
  const Case cases[] = {
      {"wrong password", url, "not-it", nullptr, false, false, Report::SignInFailed, Status::AuthenticationError},
      {"server full (507)", full.Url("tabby"), TestPassword(), nullptr, true, false, Report::SaveFailed,
       Status::StorageFullError},
      {"server gone mid-save", dies.Url("tabby"), TestPassword(), nullptr, true, false, Report::SaveFailed,
       Status::NetworkError},
      {"damaged on the server", url, TestPassword(), damage, true, true, Report::Damaged, Status::InternalError},
      // The server is killed: the case after this one finds none.
      {"server stopped, load", url, TestPassword(), stop, true, true, Report::OpenFailed, Status::NetworkError},
      {"no server, save", url, TestPassword(), nullptr, false, false, Report::SignInFailed, Status::NetworkError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::StartCapture();
    auto game = std::make_unique<EconomyHarness>(OnServer(c.address, c.password));
    reports.Listen();
    ASSERT_EQ(Reports::AwaitSignIn(), c.signsIn);
    if (c.afterSignIn) c.afterSignIn();
    Data().CatADNormalGacha(1);
    const Files before = SaveFiles(game->DataFolder());
    reports.seen.clear();
    if (c.load)
      Google().LoadCloud();
    else
      Google().SaveCloud();
    ASSERT_TRUE(reports.Await(c.told));
    EXPECT_EQ(GoogleManager::lastStatus, c.why);
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_EQ(SaveFiles(game->DataFolder()), before);
    for (const std::string& line : Log::Captured())
      EXPECT_EQ(line.find(TestPassword()), std::string::npos) << "a log line holds the password";
  }
}

// Signing in on the options page keeps the account in the data folder, the
// password in a file of its own that only the player can read; signing out
// removes it.
TEST_F(WebDavCloudSave, ASignInIsKeptWithItsPasswordPrivateUntilSignOut) {
  // The game's own choice: the account kept in the data folder, if any.
  Harness::Options o;
  o.cloud = [] { return std::unique_ptr<CloudSaves>(); };
  auto game = std::make_unique<EconomyHarness>(o);
  reports.Listen();
  std::string folder = url;
  folder.replace(folder.find("tabby@"), 6, "");
  Google().SignInTo(folder, "tabby", TestPassword());
  ASSERT_TRUE(reports.Await(Report::SignedIn));
  const fs::path password = fs::path(game->DataFolder()) / CloudAccount::kPasswordFile;
  ASSERT_TRUE(fs::exists(password));
  EXPECT_EQ(fs::status(password).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Read(password), TestPassword());
  EXPECT_FALSE(Log::Contains(TestPassword()));

  // The next launch is signed in to the same server.
  game->Restart();
  reports.Listen();
  ASSERT_TRUE(Reports::AwaitSignIn());
  Google().SaveCloud();
  ASSERT_TRUE(reports.Await(Report::Saved));
  EXPECT_TRUE(fs::exists(CloudFile()));

  Google().GGLogOut();
  EXPECT_FALSE(Google().CheckLogin());
  EXPECT_FALSE(fs::exists(password));
  EXPECT_FALSE(fs::exists(fs::path(game->DataFolder()) / CloudAccount::kAccountFile));
  // A wrong password is not kept.
  reports.seen.clear();
  Google().SignInTo(folder, "tabby", "not-it");
  ASSERT_TRUE(reports.Await(Report::SignInFailed));
  EXPECT_EQ(GoogleManager::lastStatus, Status::AuthenticationError);
  EXPECT_FALSE(fs::exists(password));
}

}  // namespace
#endif
