/*
 * Finds font files among the system's folders, opens them with SDL_ttf and answers questions about
 * text drawn in them. Measure, LineHeight, Provides and InkRows get their font from
 * FontCache::Get, which starts SDL_ttf on first use, asks Fonts::FindFile for the file and opens
 * it at the wanted pixel size. Each stage keeps its results in a static map for the run, failures
 * included, so a font installed while the program runs is not noticed once it has been looked for.
 * The maps have no lock, so calls must not overlap on several threads.
 */
#include "platform/render/Fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/FontCache.h"

namespace fs = std::filesystem;

namespace {

// Order matters, as FindFile takes the first match: the folder from the environment overrides the
// system's, and the narrow nanum folders come before the wide ones that need a longer walk. An
// empty variable counts as unset.
std::vector<std::string> FontFolders() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("PURRVALE_FONT_DIR"); env && *env) out.push_back(env);
  out.push_back("/usr/share/fonts/truetype/nanum");
  out.push_back("/usr/share/fonts/nanum");
  out.push_back("/usr/local/share/fonts");
  out.push_back("/usr/share/fonts");
  return out;
}

// The static is set by the first call alone, so a failed start is logged once and not tried again.
bool EnsureTtf() {
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

}  // namespace

std::string Fonts::FindFile(const std::string& name) {
  // Misses are kept too, as an empty string, so a font that is not there costs one search only.
  static std::unordered_map<std::string, std::string> found;
  if (auto it = found.find(name); it != found.end()) return it->second;
  std::string file;
  for (const std::string& dir : FontFolders()) {
    std::error_code ec;
    fs::path direct = fs::path(dir) / (name + ".ttf");
    if (fs::is_regular_file(direct, ec)) {
      file = direct.string();
      break;
    }
    // One level down, as in /usr/share/fonts/truetype/nanum.
    if (!fs::is_directory(dir, ec)) continue;
    // The error_code forms keep an unreadable folder from throwing; the walk ends there and the
    // next folder is tried.
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator() && file.empty(); it.increment(ec)) {
      if (ec) break;
      // Depth 0 is an entry of dir itself, so folders at depth 3 are seen but not entered. From
      // /usr/share/fonts, a file in truetype/nanum is at depth 2 and within reach.
      if (it.depth() > 2) it.disable_recursion_pending();
      if (it->path().filename() == name + ".ttf") file = it->path().string();
    }
    if (!file.empty()) break;
  }
  found[name] = file;
  return file;
}

// Looks for the files without opening them. error names the first missing one and is left alone on
// success.
bool Fonts::CheckInstalled(std::string& error) {
  for (const char* name : {"NanumGothic", "NanumGothicBold"}) {
    if (FindFile(name).empty()) {
      error = std::string("font ") + name +
              ".ttf not found (looked in /usr/share/fonts and $PURRVALE_FONT_DIR): "
              "install Debian's fonts-nanum";
      return false;
    }
  }
  return true;
}

namespace {

#ifndef __EMSCRIPTEN__
// A font file mapped into memory for the whole run, shared by all its sizes:
// FreeType reads it there, with no seek and read of the file per glyph
// table, and only the parts it reads come in.
struct MappedFont {
  void* at = nullptr;  // null when it cannot be mapped
  size_t size = 0;
  MappedFont() = default;
  // A copy would unmap the same memory a second time.
  MappedFont(const MappedFont&) = delete;
  MappedFont& operator=(const MappedFont&) = delete;
  ~MappedFont() {
    if (at) ::munmap(at, size);
  }
};

std::map<std::string, MappedFont>& MappedFonts() {
  static std::map<std::string, MappedFont> mapped;
  return mapped;
}

// Maps the file on the first call for it and gives each caller a new reader over the same bytes.
// When mapping fails the entry stays with a null address, so later calls return null at once and
// OpenFont reads by path instead.
SDL_RWops* MapFont(const std::string& file) {
  auto [it, made] = MappedFonts().try_emplace(file);
  MappedFont& m = it->second;
  if (made) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // An empty file cannot be mapped, and SDL_RWFromConstMem takes the size as an int.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT_MAX) {
      void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) m.at = at, m.size = size_t(st.st_size);
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) ::close(fd);
  }
  return m.at ? SDL_RWFromConstMem(m.at, int(m.size)) : nullptr;
}
#endif

TTF_Font* OpenFont(const std::string& file, int pixelSize) {
#ifndef __EMSCRIPTEN__
  // The 1 lets SDL_ttf free the reader together with the font; the mapped bytes belong to
  // MappedFonts.
  if (SDL_RWops* bytes = MapFont(file)) return TTF_OpenFontRW(bytes, 1, pixelSize);
#endif
  return TTF_OpenFont(file.c_str(), pixelSize);
}

}  // namespace

// The cache owns the font, so callers must not close it. Null comes back when neither the named
// font nor NanumGothic can be opened.
TTF_Font* FontCache::Get(const std::string& name, int pixelSize) {
  struct Close {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
#ifndef __EMSCRIPTEN__
  MappedFonts();  // made before the fonts below, so it outlasts them
#endif
  // Closed at exit, so leak checkers see only real leaks.
  static std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Close>> open;
  // Raised before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_pair(name, pixelSize);
  if (auto it = open.find(key); it != open.end()) return it->second.get();
  TTF_Font* font = nullptr;
  if (EnsureTtf()) {
    std::string file = Fonts::FindFile(name);
    if (file.empty() && name != "NanumGothic") file = Fonts::FindFile("NanumGothic");
    if (!file.empty()) font = OpenFont(file, pixelSize);
    if (!font)
      Log::Error("cannot open font " + name +
                 (file.empty() ? ": not installed (fonts-nanum)" : ": " + std::string(TTF_GetError())));
  }
  // A null is stored as well, so a failure is logged once for a name and size.
  open[key].reset(font);
  return font;
}

Fonts::Size Fonts::Measure(const std::string& font, int pixelSize, const std::string& text, float wrapWidth) {
  struct Key {
    std::string font, text;
    int size, wrap;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.text) ^ std::hash<std::string>()(k.font) * 31 ^ size_t(k.size) * 1315423911u ^
             size_t(k.wrap);
    }
  };
  static std::unordered_map<Key, Size, Hash> cache;
  // The width is cut to whole pixels, as it is when passed to TTF_MeasureUTF8.
  Key key{font, text, pixelSize, int(wrapWidth)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Size size;
  if (TTF_Font* f = FontCache::Get(font, pixelSize); f && !text.empty()) {
    // Lines as the wrapped renderer breaks them: at line breaks, and at the
    // last space (or character) that fits the width.
    int lineHeight = TTF_FontLineSkip(f);
    int lines = 0, widest = 0;
    size_t start = 0;
    // With <=, a text that ends in a line break gets one more, empty line: "a\n" counts two.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      do {
        int extent = 0, count = 0;
        if (wrapWidth > 0 && !line.empty()) {
          TTF_MeasureUTF8(f, line.c_str(), int(wrapWidth), &extent, &count);
        }
        // count is in characters; find the byte offset of that many UTF-8 characters.
        size_t cut = line.size();
        if (wrapWidth > 0 && !line.empty()) {
          size_t bytes = 0;
          for (int c = 0; c < count && bytes < line.size(); ++c) {
            // One lead byte, then its continuation bytes: a count of two Korean syllables of three
            // bytes each gives 6.
            ++bytes;
            while (bytes < line.size() && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) ++bytes;
          }
          if (bytes < line.size()) {
            // The search starts at the first byte that did not fit, so a space right there still
            // ends the line. For "aa bb cc" with 5 characters fitting, the cut is at 5; with 4
            // fitting, it falls back to 2.
            size_t space = line.rfind(' ', bytes);
            // Without a usable space the word itself is cut. Taking at least one byte keeps the
            // loop moving when nothing fits.
            cut = space != std::string::npos && space > 0 ? space : std::max<size_t>(bytes, 1);
          }
        }
        std::string piece = line.substr(0, cut);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, piece.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        // The one space at the break belongs to neither line.
        line = cut < line.size() ? line.substr(cut + (line[cut] == ' ' ? 1 : 0)) : std::string();
      } while (!line.empty());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    size = {float(widest), float(lines * lineHeight)};
  }
  // Bounds the memory; dropped sizes are simply measured again.
  if (cache.size() > 4096) cache.clear();
  cache[key] = size;
  return size;
}

float Fonts::LineHeight(const std::string& font, int pixelSize) {
  TTF_Font* f = FontCache::Get(font, pixelSize);
  return f ? float(TTF_FontLineSkip(f)) : 0.0f;
}

namespace {

// The text's characters (UTF-8), each passed to each until it returns false.
template <class F>
bool EachCharacter(const std::string& text, F each) {
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow. For ED 95 9C two follow: 0D, then 355, then D55C
    // in hexadecimal.
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    Uint32 cp = extra == 0 ? b : extra == 1 ? b & 0x1Fu : extra == 2 ? b & 0x0Fu : b & 0x07u;
    for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3Fu);
    i += size_t(extra) + 1;
    // Line breaks and tabs are not passed on, so a font without glyphs for them can still provide
    // the text.
    if (cp != '\n' && cp != '\r' && cp != '\t' && !each(cp)) return false;
  }
  return true;
}

}  // namespace

bool Fonts::Provides(const std::string& font, const std::string& text) {
  static std::unordered_map<std::string, bool> known;
  std::string key = font + '\n' + text;
  if (auto it = known.find(key); it != known.end()) return it->second;
  // Any size would do, as the glyphs a font has do not depend on it. A font whose file is missing
  // is judged by NanumGothic, which FontCache::Get opens in its place.
  TTF_Font* f = FontCache::Get(font, 16);
  bool all = f && EachCharacter(text, [f](Uint32 cp) { return TTF_GlyphIsProvided32(f, cp) != 0; });
  if (known.size() > 8192) known.clear();
  known[key] = all;
  return all;
}

Fonts::Ink Fonts::InkRows(const std::string& font, int pixelSize, const std::string& text) {
  TTF_Font* f = FontCache::Get(font, pixelSize);
  if (!f) return {};
  int top = INT_MIN, bottom = INT_MAX;
  EachCharacter(text, [&](Uint32 cp) {
    int minx, maxx, miny, maxy, advance;
    if (cp != ' ' && TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > miny) {
      top = std::max(top, maxy);
      bottom = std::min(bottom, miny);
    }
    return true;
  });
  if (top == INT_MIN) return {};
  // Glyph metrics count up from the baseline, and the line box begins the ascent above it. With
  // ascent 15, a glyph from -3 to 12 inks from 3 to 18.
  float ascent = float(TTF_FontAscent(f));
  return {ascent - float(top), ascent - float(bottom)};
}

std::string Fonts::For(const std::string& font, const std::string& text) {
  // Plain ASCII text keeps its font without opening one.
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || Provides(font, text)) return font;
  std::string fallback =
      font.find("Bold") != std::string::npos || font.back() == 'B' ? "NanumGothicBold" : "NanumGothic";
  // When the fallback lacks a character too, the font asked for stays.
  return Provides(fallback, text) ? fallback : font;
}
