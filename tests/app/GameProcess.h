#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

// Runs the real game binary with these arguments (its output to outFile, or
// dropped) and returns its exit status, or -1 if it did not exit.
inline int RunGame(const std::string& args, const std::string& outFile = "/dev/null") {
  std::string cmd = std::string(PURRVALE_GAME_BINARY) + " " + args + " >" + outFile + " 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole of a file as text (empty when it cannot be read).
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder name under the system's temporary folder, unique to this test process.
inline std::filesystem::path TempDir(const std::string& name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("purrvale-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// Writes a save of the first-run guide as finished into a data folder, so a
// run starts as a returning player's garden. False without the save tool.
inline bool WriteTutorialDone(const std::filesystem::path& dataDir) {
#ifdef PURRVALE_SAVETOOL_BINARY
  std::filesystem::create_directories(dataDir);
  std::filesystem::path json = dataDir / "tutorial.json";
  {
    std::FILE* f = std::fopen(json.c_str(), "w");
    if (!f) return false;
    std::fputs("{\"type\": \"UserTutorialData\", \"value\": {\"Count\": 99}}\n", f);
    std::fclose(f);
  }
  std::string cmd = std::string(PURRVALE_SAVETOOL_BINARY) + " encode " + json.string() + " " +
                    (dataDir / "UDataTutorial.bin").string() + " >/dev/null 2>&1";
  bool ok = std::system(cmd.c_str()) == 0;
  std::filesystem::remove(json);
  return ok;
#else
  (void)dataDir;
  return false;
#endif
}
