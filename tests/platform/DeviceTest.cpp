/*
 * Checks how an address is handed to the system's opener and how the data folder is chosen. The
 * tests steer both through environment variables: a script found first on PATH records the address
 * it is given, and a temporary HOME receives the data folder.
 */
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "platform/core/Device.h"
#include "support/NativeOnly.h"

namespace fs = std::filesystem;

namespace {

// Opening an address runs the system's opener with the address as its one
// argument, and leaves no finished child process behind.
TEST(Device, OpeningAnAddressLeavesNoChildProcessBehind) {
  PURRVALE_NATIVE_ONLY("it runs the system's opener");
  const fs::path folder = fs::temp_directory_path() / ("purrvale-opener-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path opened = folder / "opened";
  {
    std::ofstream opener(folder / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
  const bool real = Device::openURLsForReal;
  Device::openURLsForReal = true;

  // The ampersand, the space and the semicolon would split the address or cut it short if a shell
  // read it.
  const std::string url = "https://purrvale.example/store?a=1&b=2 ;x";
  EXPECT_TRUE(Device::OpenURL(url));
  // Waits at most 200 times 10 ms, two seconds. The shell creates the file before printf fills it,
  // hence the further 100 ms, which also give the child time to finish.
  for (int i = 0; i < 200 && !fs::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ifstream in(opened);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, url) << "the address is passed whole, with no shell between";
  int status = 0;
  // With WNOHANG, waitpid gives a process id for a finished child, 0 while one is still running
  // and -1 when there are none, so only the first fails.
  EXPECT_LE(waitpid(-1, &status, WNOHANG), 0) << "a finished child was left unwaited";

  Device::openURLsForReal = real;
  setenv("PATH", path.c_str(), 1);
  fs::remove_all(folder);
}

// An empty XDG_DATA_HOME counts as unset: the data folder goes under HOME's
// .local/share, not to the file system's root.
TEST(Device, AnEmptyXdgDataHomeMeansTheDefaultFolder) {
  PURRVALE_NATIVE_ONLY("the page's data folder is its IndexedDB");
  const fs::path home = fs::temp_directory_path() / ("purrvale-home-" + std::to_string(getpid()));
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", "", 1);
  Device::SetDataFolder("");
  // Must be asked before HOME is put back, since the folder depends on it.
  const std::string folder = Device::DataFolder();
  setenv("HOME", savedHome.c_str(), 1);
  Device::SetDataFolder("");
  EXPECT_EQ(fs::path(folder), home / ".local/share/Purrvale/Purrvale");
  EXPECT_TRUE(fs::is_directory(folder));
  fs::remove_all(home);
}

}  // namespace
