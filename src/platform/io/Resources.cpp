#include "platform/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"

namespace {

// An installed game finds its resources at PURRVALE_INSTALLED_DATA from the
// folder of its executable (bin/../share/purrvale), wherever the prefix was
// moved; a game run from its build tree uses the folders it was built with.
std::vector<std::string> DefaultFolders() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path installed = exe.parent_path() / PURRVALE_INSTALLED_DATA;
    // The CsvFiles folder is the marker of an installed tree; a failed check falls through to the
    // build folders.
    if (fs::is_directory(installed / "CsvFiles", ec)) return {installed.lexically_normal().string()};
  }
  return {PURRVALE_RESOURCE_DIR, PURRVALE_ASSET_DIR};
}

std::vector<std::string>& Folders() {
  static std::vector<std::string> folders = [] {
    std::vector<std::string> found = DefaultFolders();
    Log::Debug("resources from " + found.front());
    return found;
  }();
  return folders;
}

}  // namespace

void Resources::SetSearchPath(std::vector<std::string> folders) { Folders() = std::move(folders); }

const std::vector<std::string>& Resources::SearchPath() { return Folders(); }

namespace {
int arrivals = 0;
}  // namespace

#ifdef __EMSCRIPTEN__
// The page's loader (src/platform/web/page/loader.js) knows what is still on its way.
EM_JS(int, PageStillFetches, (const char* file),
      { return Module.purrvaleArriving && Module.purrvaleArriving(UTF8ToString(file)) ? 1 : 0; });
#endif

bool Resources::Arriving(const std::string& file) {
#ifdef __EMSCRIPTEN__
  return PageStillFetches(file.c_str()) != 0;
#else
  (void)file;
  return false;
#endif
}

void Resources::FilesArrived() { ++arrivals; }

int Resources::Arrivals() { return arrivals; }

std::optional<std::string> Resources::Find(const std::string& path, const std::vector<std::string>& extensions) {
  namespace fs = std::filesystem;
  for (const std::string& folder : Folders()) {
    for (const std::string& ext : extensions) {
      fs::path candidate = fs::path(folder) / (path + ext);
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = Find(path, {"", ".csv", ".txt", ".json"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // Streaming an empty file sets a failure flag on text only, so the result is an empty string,
  // not nullopt.
  text << in.rdbuf();
  return text.str();
}
