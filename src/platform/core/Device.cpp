#include "platform/core/Device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace {
std::string dataFolder;
std::string languageOverride;
}  // namespace

const std::string& Device::DataFolder() {
#ifdef __EMSCRIPTEN__
  // The page mounts its IndexedDB copy of the data folder here.
  if (dataFolder.empty()) dataFolder = "/data";
#endif
  if (dataFolder.empty()) {
    // An empty XDG_DATA_HOME means the default, as if it were not set.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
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
    // The first variable that is not empty decides alone: LC_ALL=C with LANG=ko_KR gives English.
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
  // Recorded before the checks, so refused addresses are kept too.
  lastOpenedURL = url;
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("refusing to open address " + url);
    return false;
  }
  // With real opening switched off, an accepted address reports success without leaving the
  // program.
  if (!openURLsForReal) return true;
  // SDL hands the address to the system's opener as one argument, with no
  // shell, and waits for the process it starts.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}
