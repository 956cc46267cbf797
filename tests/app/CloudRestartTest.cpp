// The real game on a real WebDAV server: loading the cloud's garden quits
// and starts the game again by itself (the same program, the same
// arguments) from the loaded files. A headless run steps frames as fast as
// it can, so a wait for the server's answer is long in game time.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "economy/DataManager.h"
#include "economy/GoogleManager.h"
#include "economy/SaveCodec.h"
#include "harness/GameHarness.h"
#include "support/DavServers.h"

namespace fs = std::filesystem;

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(CloudRestart, LoadingTheCloudsGardenStartsTheGameAgainFromTheLoadedFiles) {
  const fs::path dir = TempDir("cloud-restart");
  // The cloud holds a garden with two cats, as another device left it.
  std::string garden;
  {
    GameHarness maker;
    DataManager::instance->CatADNormalGacha(1);
    DataManager::instance->CatADNormalGacha(1);
    DataManager::instance->uTutorialData->Count = 99;  // the guide is over there
    auto bytes = EncodeRawStream(SaveRoot(GoogleManager::CurrentTotalData()));
    garden.assign(bytes.begin(), bytes.end());
  }
  fs::create_directories(dir / "server" / "gardens");
  std::ofstream(dir / "server" / "gardens" / "Purrvale.nrbf", std::ios::binary) << garden;
  RcloneServer server(dir / "server", "tabby", TestPassword());
  ASSERT_TRUE(server.Started()) << server.Problem();

  const fs::path data = dir / "data";
  ASSERT_TRUE(WriteTutorialDone(data));
  std::ofstream(dir / "load.txt") << "tap @BtnOptions\n"
                                     "wait 1\n"
                                     "tap @btnCloudLoad\n"
                                     "wait-for @BtnConfirmLoad 600\n"
                                     "tap @BtnConfirmLoad\n"
                                     "wait 60\n";
  ::setenv("PURRVALE_CLOUD_PASSWORD", TestPassword().c_str(), 1);
  int status = RunGame("--headless --seed 1 --clock \"2026-12-23 10:00:00\" --data-dir " + data.string() +
                           " --cloud-url " + server.Url("/gardens/") + " --script " + (dir / "load.txt").string(),
                       (dir / "out.txt").string());
  ::unsetenv("PURRVALE_CLOUD_PASSWORD");
  const std::string log = ReadText(data / "purrvale.log");
  EXPECT_EQ(status, 0) << log;
  // The run loaded, started again by itself, and (its script loading once
  // more) quit the second time instead of starting a third.
  EXPECT_EQ(Count(log, "Load!!"), 2) << log;
  EXPECT_EQ(Count(log, "restart: starting again from the loaded files"), 1) << log;
  EXPECT_EQ(Count(log, "backend: "), 2) << "two starts of the game";
  EXPECT_EQ(log.find(TestPassword()), std::string::npos);
  EXPECT_EQ(ReadText(dir / "out.txt").find(TestPassword()), std::string::npos);
  EXPECT_NE(log.find("restart: this scripted run was itself a restart"), std::string::npos);

  // The data folder holds the cloud's garden.
  {
    GameHarness::Options o;
    o.boot = false;
    GameHarness check(o);
    fs::copy(data, check.DataFolder(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    fs::remove(fs::path(check.DataFolder()) / "purrvale.lock");
    check.Boot();
    auto bytes = EncodeRawStream(SaveRoot(GoogleManager::CurrentTotalData()));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), garden);
  }
  fs::remove_all(dir);
}

TEST(CloudRestart, SigningInOnTheOptionsPageKeepsTheAccountForTheNextLaunch) {
  const fs::path dir = TempDir("cloud-sign-in");
  RcloneServer server(dir / "server", "tabby", TestPassword());
  ASSERT_TRUE(server.Started()) << server.Problem();
  const fs::path data = dir / "data";
  ASSERT_TRUE(WriteTutorialDone(data));
  std::string folder = server.Url("/gardens/");
  folder.erase(folder.find("tabby@"), 6);
  // The password is typed from the environment, never written in the script.
  std::ofstream(dir / "sign-in.txt") << "tap @BtnOptions\nwait 1\ntap @btnSignIn\nwait-for @inputServer 5\n"
                                        "type "
                                     << folder
                                     << "\ntap @inputUser\ntype tabby\ntap @inputPassword\n"
                                        "type $PURRVALE_TEST_PASSWORD\ntap @BtnSubmitSignIn\nwait-for @btnSignOut 600\n"
                                        "quit\n";
  std::ofstream(dir / "save.txt") << "tap @BtnOptions\nwait 1\ntap @btnCloudSave\nwait 5\nquit\n";
  ::setenv("PURRVALE_TEST_PASSWORD", TestPassword().c_str(), 1);
  const std::string args =
      "--headless --seed 1 --clock \"2026-12-23 10:00:00\" --data-dir " + data.string() + " --script ";
  EXPECT_EQ(RunGame(args + (dir / "sign-in.txt").string(), (dir / "out.txt").string()), 0);
  ::unsetenv("PURRVALE_TEST_PASSWORD");
  const fs::path password = data / "cloud-password";
  ASSERT_TRUE(fs::exists(password)) << ReadText(data / "purrvale.log");
  EXPECT_EQ(fs::status(password).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // The next launch saves to the server with no option and no password given.
  EXPECT_EQ(RunGame(args + (dir / "save.txt").string(), (dir / "out2.txt").string()), 0);
  const std::string log = ReadText(data / "purrvale.log");
  EXPECT_NE(log.find("Save!!"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(dir / "server" / "gardens" / "Purrvale.nrbf"));
  for (const char* file : {"purrvale.log", "../out.txt", "../out2.txt"})
    EXPECT_EQ(ReadText(data / file).find(TestPassword()), std::string::npos) << file;
  fs::remove_all(dir);
}

TEST(CloudRestart, AGameQuitRightAfterASaveStillHearsItOut) {
  const fs::path dir = TempDir("cloud-quit");
  RcloneServer server(dir / "server", "tabby", TestPassword());
  ASSERT_TRUE(server.Started()) << server.Problem();
  const fs::path data = dir / "data";
  ASSERT_TRUE(WriteTutorialDone(data));
  std::ofstream(dir / "save.txt") << "tap @BtnOptions\nwait 1\ntap @btnCloudSave\nquit\n";
  ::setenv("PURRVALE_CLOUD_PASSWORD", TestPassword().c_str(), 1);
  int status = RunGame("--headless --data-dir " + data.string() + " --cloud-url " + server.Url("/gardens/") +
                       " --script " + (dir / "save.txt").string());
  ::unsetenv("PURRVALE_CLOUD_PASSWORD");
  EXPECT_EQ(status, 0);
  const std::string log = ReadText(data / "purrvale.log");
  EXPECT_NE(log.find("Save!!"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(dir / "server" / "gardens" / "Purrvale.nrbf"));
  fs::remove_all(dir);
}

}  // namespace
