// The sprite half of Resources: pictures by path, sprite sets by folder, and
// the manifest that gives each picture its pivot, scale and border.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <unordered_map>

#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"

namespace fs = std::filesystem;

namespace {

// The defaults serve a picture that its folder's manifest does not list. The pivot is a fraction
// of the picture's size, which Sprite::Create turns into pixels.
struct ManifestEntry {
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 96.0f;
  Vector4 border{};
};

// The caches stand or fall together: L() empties them all at once. The Sprite pointers are not
// owned here. Sprite::Create keeps its sprites for the whole run, so pointers already handed out
// outlive a cleared cache.
struct Library {
  std::vector<std::string> folders;  // the search path the caches were made for
  std::unordered_map<std::string, std::unordered_map<std::string, ManifestEntry>> manifests;  // by folder
  std::unordered_map<std::string, Sprite*> sprites;                                           // by path
  std::unordered_map<std::string, std::vector<Sprite*>> sets;                                 // by path
};

Library& L() {
  static Library lib;
  if (lib.folders != Resources::SearchPath()) {
    // A new search path (tests): nothing cached belongs to it.
    lib = Library{};
    // Set after the reset, which empties folders too. Otherwise the next call would see a
    // difference again and throw away what was cached in between.
    lib.folders = Resources::SearchPath();
  }
  return lib;
}

// A number at the start of text, or false.
bool ReadFloat(std::string_view& text, float& out) {
  const char* end = text.data() + text.size();
  // from_chars skips no leading blanks and ignores the locale, so the decimal mark is a point
  // everywhere. On failure both text and out keep their values.
  auto [next, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc()) return false;
  text.remove_prefix(size_t(next - text.data()));
  return true;
}

// Reads a folder's sprites.tsv once. A folder without one gets an empty map, which is cached as
// well, so the file is not looked for again.
const std::unordered_map<std::string, ManifestEntry>& Manifest(const std::string& folder) {
  Library& lib = L();
  auto it = lib.manifests.find(folder);
  if (it != lib.manifests.end()) return it->second;
  // References to an unordered_map's values survive later insertions, so the returned map stays
  // good while other folders are read, until L() clears the library.
  auto& m = lib.manifests[folder];
  std::ifstream in(fs::path(folder) / "sprites.tsv", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t eol = rest.find('\n');
    std::string_view line = rest.substr(0, eol);
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    std::string_view path = line.substr(0, tab);
    // The tab stays at the front of line, because the loop below expects one before each number.
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab);
    // Up to seven numbers after the path, each after a tab.
    float v[7] = {0.5f, 0.5f, 96.0f, 0, 0, 0, 0};
    int n = 0;
    while (n < 7 && !line.empty() && line[0] == '\t') {
      line.remove_prefix(1);
      if (!ReadFloat(line, v[n])) break;
      ++n;
    }
    // Pivot x, pivot y and scale are required, the border is optional. A path followed by 0.5, 0
    // and 48 gives n = 3 and a border of zeros; a path with only two numbers is skipped.
    if (n < 3) continue;  // not a line of the manifest
    // A path listed twice takes the values of its later line.
    ManifestEntry& e = m[std::string(path)];
    e.pivot = {v[0], v[1]};
    e.pixelsPerUnit = v[2];
    e.border = {v[3], v[4], v[5], v[6]};
  }
  return m;
}

// The sprite of a picture file found in folder, kept for the run.
Sprite* MakeSprite(const std::string& folder, const std::string& path, const fs::path& file) {
  const auto& manifest = Manifest(folder);
  ManifestEntry e;
  if (auto it = manifest.find(path); it != manifest.end()) e = it->second;
  Sprite* s =
      Sprite::Create(file.stem().string(), SpriteImage::FromFile(file.string()), e.pivot, e.pixelsPerUnit, e.border);
  // Filed under the full path, while the sprite's own name is only the file's stem. LoadSprite and
  // LoadAllSprites both look here first, so they share one Sprite per path.
  L().sprites[path] = s;
  return s;
}

// Frames by number first (0, 1, 2, ... 10), then other names by name.
bool StoredOrder(const std::string& a, const std::string& b) {
  // The whole name must be a number: "10" counts, "10a" does not.
  auto number = [](const std::string& s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
  };
  long na = 0, nb = 0;
  bool ia = number(a, na), ib = number(b, nb);
  if (ia != ib) return ia;
  if (ia && na != nb) return na < nb;
  // Reached by two plain names, or by equal numbers written differently: "01" comes before "1", so
  // distinct names never tie.
  return a < b;
}

}  // namespace

// The first folder on the search path that has the picture wins. A miss returns null and is not
// remembered, so the next call searches the folders again.
Sprite* Resources::LoadSprite(const std::string& path) {
  Library& lib = L();
  if (auto it = lib.sprites.find(path); it != lib.sprites.end()) return it->second;
  Sprite* found = nullptr;
  for (const std::string& folder : SearchPath()) {
    fs::path file = fs::path(folder) / (path + ".png");
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
      found = MakeSprite(folder, path, file);
      break;
    }
  }
  return found;
}

// The set comes whole from the first folder where path is a directory or a picture; sets of
// several folders are not merged. Unlike a miss in LoadSprite, an empty result is cached.
std::vector<Sprite*> Resources::LoadAllSprites(const std::string& path) {
  Library& lib = L();
  if (auto it = lib.sets.find(path); it != lib.sets.end()) return it->second;
  std::vector<Sprite*> out;
  for (const std::string& folder : SearchPath()) {
    fs::path dir = fs::path(folder) / path;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
          names.push_back(entry.path().stem().string());
      std::sort(names.begin(), names.end(), StoredOrder);
      std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
      // Found in this folder: no other folder before it has them.
      for (const std::string& n : names) {
        std::string each = prefix + n;
        auto known = lib.sprites.find(each);
        out.push_back(known != lib.sprites.end() ? known->second : MakeSprite(folder, each, dir / (n + ".png")));
      }
      break;
    }
    // A path that names a single picture gives a set of one. Within a folder, a directory of that
    // name is preferred.
    if (fs::is_regular_file(fs::path(folder) / (path + ".png"), ec)) {
      out.push_back(LoadSprite(path));
      break;
    }
  }
  lib.sets[path] = out;
  return out;
}

std::vector<std::string> Resources::AllSpritePaths() {
  std::vector<std::string> out;
  for (const std::string& folder : SearchPath()) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != ".png") continue;
      fs::path rel = fs::relative(it->path(), folder, ec);
      // Without the extension and with forward slashes, the result has the form LoadSprite takes:
      // "a/b.png" under the folder becomes "a/b".
      rel.replace_extension();
      out.push_back(rel.generic_string());
    }
  }
  // Sorting brings equal paths from different folders together, which unique needs, as it drops
  // only neighbouring repeats.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
