/*
 * Finds sounds by resource path and keeps every result, so repeated requests return the same clip.
 * LoadAllAudioClips only gathers and orders names; each clip then comes through LoadAudioClip and
 * its cache.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <unordered_map>

#include "platform/io/Resources.h"

namespace fs = std::filesystem;

AudioClip* AudioLibrary::LoadAudioClip(const std::string& path, AudioClip::Use use) {
  // A path loaded both ways is two clips: a stream and decoded samples.
  static std::unordered_map<std::string, AudioClip*> cache[2];
  auto& loaded = cache[use == AudioClip::Use::Music];
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  AudioClip* clip = nullptr;
  if (auto file = Resources::Find(path, {".wav", ".ogg"})) clip = AudioClip::Load(*file, use);
  // A null is kept too, so a path that failed once is not searched for again.
  loaded[path] = clip;
  return clip;
}

std::vector<AudioClip*> AudioLibrary::LoadAllAudioClips(const std::string& path, AudioClip::Use use) {
  std::vector<std::string> names;
  for (const std::string& folder : Resources::SearchPath()) {
    std::error_code ec;
    fs::path dir = fs::path(folder) / path;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".wav" || ext == ".ogg")) names.push_back(e.path().stem().string());
    }
    // Only the first search folder that has this directory is listed; later ones are not merged
    // in.
    break;
  }
  auto number = [](const std::string& s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole name must be a number that fits a long; "3b" or an overflowing one sorts as text.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
  };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    long na = 0, nb = 0;
    bool ia = number(a, na), ib = number(b, nb);
    // Numbers come before names and compare by value: 2, 10, rain.
    if (ia != ib) return ia;
    if (ia && na != nb) return na < nb;
    return a < b;
  });
  // A sound present as both .wav and .ogg gives the same stem twice; sorting has put the two side
  // by side.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<AudioClip*> out;
  std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
  for (const std::string& n : names)
    if (AudioClip* c = LoadAudioClip(prefix + n, use)) out.push_back(c);
  return out;
}
