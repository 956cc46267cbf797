#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Runs the real game binary with these arguments (its output to outFile, or
// dropped) and returns its exit status, or -1 if it did not exit.
inline int RunGame(const std::string& args, const std::string& outFile = "/dev/null") {
  std::string cmd = std::string(PURRVALE_GAME_BINARY) + " " + args + " >" + outFile + " 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder name under the system's temporary folder, unique to this test process.
inline std::filesystem::path TempDir(const std::string& name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("purrvale-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}
