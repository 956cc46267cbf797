#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log file stays below its limit: when a line would reach it, the file
// becomes PATH.1 (one old file, replaced each time) and a new one starts.
TEST(LogFile, KeepsBelowItsLimitWithOneOldFile) {
  const fs::path folder = fs::temp_directory_path() / ("purrvale-log-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path log = folder / "purrvale.log";
  {
    std::ofstream earlier(log);
    earlier << std::string(150, 'x') << "\n";  // left by an earlier run
  }
  Log::SetStderr(false);
  Log::OpenFile(log.string(), 200);
  for (int i = 0; i < 40; ++i) Log::Info("line " + std::to_string(i));
  Log::Error(std::string(500, 'y'));  // longer than the whole file may be
  Log::Info("last");
  Log::OpenFile("");
  Log::SetStderr(true);

  EXPECT_LT(fs::file_size(log), 200u);
  EXPECT_LT(fs::file_size(folder / "purrvale.log.1"), 200u);
  EXPECT_FALSE(fs::exists(folder / "purrvale.log.2"));
  EXPECT_EQ(ReadAll(log), "[info] last\n");
  const std::string old = ReadAll(folder / "purrvale.log.1");
  EXPECT_EQ(old.rfind("[error] yyy", 0), 0u) << old;
  EXPECT_EQ(old.back(), '\n');
  fs::remove_all(folder);
}

// A file that grew past the limit before (by an older game) rotates at the
// first line, not after another megabyte.
TEST(LogFile, AnOversizedFileRotatesAtTheFirstLine) {
  const fs::path folder = fs::temp_directory_path() / ("purrvale-log-big-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path log = folder / "purrvale.log";
  {
    std::ofstream earlier(log);
    earlier << std::string(300, 'x');
  }
  Log::SetStderr(false);
  Log::OpenFile(log.string(), 200);
  Log::Info("fresh");
  Log::OpenFile("");
  Log::SetStderr(true);
  EXPECT_EQ(ReadAll(log), "[info] fresh\n");
  EXPECT_EQ(fs::file_size(folder / "purrvale.log.1"), 300u);
  fs::remove_all(folder);
}

}  // namespace
