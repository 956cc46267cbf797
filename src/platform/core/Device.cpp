#include "platform/core/Device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/io/Log.h"

extern char** environ;

namespace {
std::string dataFolder;
std::string languageOverride;
}  // namespace

const std::string& Device::DataFolder() {
  if (dataFolder.empty()) {
    char* pref = SDL_GetPrefPath("Purrvale", "Purrvale");
    if (pref) {
      dataFolder = pref;
      SDL_free(pref);
      while (dataFolder.size() > 1 && dataFolder.back() == '/') dataFolder.pop_back();
    } else {
      dataFolder = ".";
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  return dataFolder;
}

void Device::SetDataFolder(const std::string& folder) { dataFolder = folder; }

std::string Device::SystemLanguage() {
  if (!languageOverride.empty()) return languageOverride;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string v = value;
    if (v.rfind("ko", 0) == 0) return "Korean";
    if (v.rfind("ja", 0) == 0) return "Japanese";
    return "English";
  }
  return "English";
}

void Device::SetSystemLanguage(const std::string& language) { languageOverride = language; }

bool Device::OpenURL(const std::string& url) {
  lastOpenedURL = url;
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("refusing to open address " + url);
    return false;
  }
  if (!openURLsForReal) return true;
  char opener[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not start xdg-open");
    return false;
  }
  return true;
}
