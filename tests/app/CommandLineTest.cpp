#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"

namespace fs = std::filesystem;

namespace {

TEST(CommandLine, BadOptionsAndScriptsStopBeforeTouchingTheDataFolder) {
  fs::path dir = TempDir("bad");
  fs::path script = fs::temp_directory_path() / ("purrvale-bad-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << "wait 1\ntap 10\n";
  const std::string cases[] = {
      "--bogus",
      "--frames",
      "--cloud-dir",
      "--frames ten",
      "--seed -3",
      "--size 1080",
      "--size 10x10",
      "--size 1080x2340x3",
      "--clock \"2026-02-30 10:00:00\"",
      "--script " + script.string(),
      "--script /nonexistent/script.txt",
  };
  for (const std::string& extra : cases) {
    EXPECT_EQ(RunGame("--headless --data-dir " + dir.string() + " " + extra), 2) << extra;
    EXPECT_FALSE(fs::exists(dir)) << extra;
  }
  fs::remove(script);
}

TEST(CommandLine, HeadlessRunStartsAndQuitsAfterItsFrames) {
  fs::path dir = TempDir("ok");
  EXPECT_EQ(RunGame("--headless --data-dir " + dir.string() + " --frames 3 --seed 1 --clock \"2026-12-23 10:00:00\""), 0);
  EXPECT_TRUE(fs::exists(dir / "purrvale.log"));
  EXPECT_EQ(RunGame("--help"), 0);
  fs::remove_all(dir);
}

TEST(CommandLine, VersionPrintsTheGamesVersionAndTouchesNothing) {
  fs::path out = TempDir("version");
  EXPECT_EQ(RunGame("--version --data-dir " + (out / "data").string(), out.string()), 0);
  std::ifstream in(out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "purrvale " PURRVALE_VERSION);
  EXPECT_FALSE(fs::exists(out / "data"));
  fs::remove(out);
}

}  // namespace

namespace {

TEST(CommandLine, TerminationQuitsCleanlyWithTheSavesWritten) {
  fs::path dir = TempDir("term");
  std::string cmd = std::string(PURRVALE_GAME_BINARY) + " --headless --data-dir " + dir.string() +
                    " >/dev/null 2>&1 & pid=$!; sleep 1; kill -TERM $pid; wait $pid";
  int status = std::system(("bash -c '" + cmd + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(dir / "UDataItem.bin"));
  fs::remove_all(dir);
}

}  // namespace
