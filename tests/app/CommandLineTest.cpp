#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/file.h>

#include "app/GameProcess.h"

namespace fs = std::filesystem;

namespace {

TEST(CommandLine, BadOptionsAndScriptsStopBeforeTouchingTheDataFolder) {
  fs::path dir = TempDir("bad");
  fs::path script = fs::temp_directory_path() / ("purrvale-bad-" + std::to_string(::getpid()) + ".txt");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game reads it. Its wait line has a valid form, which leaves tap 10 as the line to refuse.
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
    // The extra option has to stand last: --frames and --cloud-dir are then bare, with no value
    // after them.
    EXPECT_EQ(RunGame("--headless --data-dir " + dir.string() + " " + extra), 2) << extra;
    EXPECT_FALSE(fs::exists(dir)) << extra;
  }
  fs::remove(script);
}

// Values that look right to a lax reader: each stops the game with a message
// that says what is wrong, before the data folder exists.
TEST(CommandLine, ValuesThatAreNoValuesStopWithAClearMessage) {
  fs::path dir = TempDir("values"), out = TempDir("values-out");
  fs::path folderScript = TempDir("values-script");
  fs::create_directories(folderScript);
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"--data-dir --headless", "--data-dir needs a folder (--headless is an option)"},
      {"--headless --data-dir " + dir.string() + " --cloud-dir --seed 3", "--cloud-dir needs a folder (--seed is"},
      {"--headless --data-dir " + dir.string() + " --seed +7", "--seed needs a whole number"},
      {"--headless --data-dir " + dir.string() + " --seed ' 7'", "--seed needs a whole number"},
      {"--headless --data-dir " + dir.string() + " --frames +3", "--frames needs a whole number"},
      {"--headless --data-dir " + dir.string() + " --clock '0000-01-01 00:00:00'", "--clock needs"},
      {"--headless --data-dir " + dir.string() + " --clock '-001-01-01 00:00:00'", "--clock needs"},
      {"--headless --data-dir " + dir.string() + " --clock ' 2026-1-01 00:00:00'", "--clock needs"},
      {"--headless --data-dir " + dir.string() + " --script " + folderScript.string(), "not a regular file"},
      {"--headless --data-dir " + dir.string() + " --cloud-url http://tabby:hunter2@127.0.0.1:9/g/",
       "must not hold the password"},
      {"--headless --data-dir " + dir.string() + " --cloud-url http://127.0.0.1:9/g/", "must name the user"},
      {"--headless --data-dir " + dir.string() + " --cloud-url ftp://tabby@127.0.0.1/g/", "not an http or https"},
      {"--headless --data-dir " + dir.string() + " --cloud-dir " + dir.string() + " --cloud-url http://t@h/g/",
       "cannot go together"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(RunGame(c.args, out.string()), 2);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_FALSE(fs::exists("--headless"));
  }
  fs::remove_all(folderScript);
  fs::remove(out);
}

// While one game holds a data folder, a second one says so and exits 4
// before it writes anything there, not even its log.
TEST(CommandLine, ASecondGameOnTheSameDataFolderExitsFour) {
  fs::path dir = TempDir("locked"), out = TempDir("locked-out");
  fs::create_directories(dir);
  // The test itself plays the first game: flock belongs to this open file, so the game's own open
  // of the lock file meets a held lock for as long as fd stays open.
  int fd = ::open((dir / "purrvale.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0) << "the first game's lock";
  const std::string args = "--headless --frames 3 --data-dir " + dir.string();
  EXPECT_EQ(RunGame(args, out.string()), 4);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("the data folder " + dir.string() + " is in use by another game"), std::string::npos) << text;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only the lock is there";
  ::close(fd);
  // Closing fd released the lock. The same arguments now succeed, which shows that the lock caused
  // the 4.
  EXPECT_EQ(RunGame(args), 0) << "once the first game is gone";
  EXPECT_TRUE(fs::exists(dir / "UDataItem.bin"));
  fs::remove_all(dir);
  fs::remove(out);
}

TEST(CommandLine, HeadlessRunStartsAndQuitsAfterItsFrames) {
  fs::path dir = TempDir("ok");
  EXPECT_EQ(RunGame("--headless --data-dir " + dir.string() + " --frames 3 --seed 1 --clock \"2026-12-23 10:00:00\""),
            0);
  EXPECT_TRUE(fs::exists(dir / "purrvale.log"));
  EXPECT_EQ(RunGame("--help"), 0);
  fs::remove_all(dir);
}

// Without a sound device the device is tried and the silent stand-in set up
// aside, and the stand-in is mostly still being set up when a one-frame run
// ends: the game exits as usual, headless or drawing offscreen.
TEST(CommandLine, ARunWithoutASoundDeviceEndsCleanly) {
  fs::path dir = TempDir("nosound");
  fs::create_directories(dir);
  // An empty configuration gives ALSA no device to open, and SDL_AUDIODRIVER below keeps SDL from
  // trying another driver.
  std::ofstream(dir / "asound.conf").close();
  std::ofstream(dir / "one-frame.txt") << "wait 0.025\n";
  const std::string runs[] = {"--frames 1", "--script " + (dir / "one-frame.txt").string()};
  for (const std::string& run : runs) {
    SCOPED_TRACE(run);
    fs::remove_all(dir / "data");
    std::string env = "SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" + (dir / "asound.conf").string() + " ";
    std::string cmd = env + PURRVALE_GAME_BINARY + " --headless --data-dir " + (dir / "data").string() + " " + run +
                      " --seed 1 >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(dir / "data/purrvale.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no audio device"), std::string::npos) << text;
    EXPECT_EQ(text.find("no audio at all"), std::string::npos) << text;
  }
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
  for (const char* signal : {"TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    fs::path dir = TempDir("term");
    // The game handles the signal from the moment it names its backend in the
    // log; a slow start (a sanitizer, a loaded machine) takes longer than a second.
    std::string log = (dir / "purrvale.log").string();
    std::string cmd = std::string(PURRVALE_GAME_BINARY) + " --headless --data-dir " + dir.string() +
                      " >/dev/null 2>&1 & pid=$!; for i in $(seq 600); do grep -qs \"backend: \" " + log +
                      " && break; sleep 0.1; done; sleep 0.2; kill -" + signal + " $pid; wait $pid";
    int status = std::system(("bash -c '" + cmd + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir / "UDataItem.bin"));
    EXPECT_FALSE(fs::exists(dir / "saves.journal")) << "the last batch finished";
    fs::remove_all(dir);
  }
}

}  // namespace
