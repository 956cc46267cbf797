// soundgen: synthesises every sound effect of the game as 16-bit 44.1 kHz
// WAV files, and every music track and long loop as Ogg Vorbis, under the
// resource folder.
//
//   soundgen [--out DIR] [--only PREFIX] [-j N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <iostream>
#include <string>

#include "Parallel.h"
#include "Sounds.h"

#ifndef PURRVALE_RESOURCE_DIR
// Fallback for builds that don't define the path; being relative, it resolves against the working
// directory.
#define PURRVALE_RESOURCE_DIR "resources"
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out = PURRVALE_RESOURCE_DIR;
  std::string only;
  unsigned threads = gen::DefaultThreads();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, without its value, fails the bounds check and ends in the usage
    // message with exit code 2. For -j, atoi turns text into 0 and max lifts that to 1, so "-j x"
    // means one thread.
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "-j" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    else {
      std::cerr << "usage: soundgen [--out DIR] [--only PREFIX] [-j N]\n";
      return 2;
    }
  }
  auto started = std::chrono::steady_clock::now();
  std::vector<snd::Clip> clips = snd::MusicClips();  // longest first
  for (auto& c : snd::EffectClips()) clips.push_back(c);
  if (!only.empty()) {
    // Searching backwards from position 0 can only match at the start, so this keeps paths
    // beginning with the prefix; they carry no extension yet.
    std::erase_if(clips, [&](const snd::Clip& c) { return c.path.rfind(only, 0) != 0; });
  } else {
    // Only a full run clears old output, since a filtered run wouldn't regenerate the rest. The
    // error code keeps a failed removal from throwing.
    std::error_code ec;
    fs::remove_all(out / "Audio", ec);
  }
  // Captures clips by reference, so the list must stay unchanged until RunAll returns.
  auto write = [&](size_t i) {
    snd::Buffer b = clips[i].make();
    const bool ogg = clips[i].ogg;
    fs::path file = out / (clips[i].path + (ogg ? ".ogg" : ".wav"));
    fs::create_directories(file.parent_path());
    bool written = ogg ? snd::WriteOgg(file.string(), b, clips[i].stereo) : snd::WriteWav(file.string(), b, clips[i].stereo);
    if (!written) throw std::runtime_error("cannot write " + file.string());
  };
  std::string failure = gen::RunAll(clips.size(), threads, write, [&](size_t i) { return clips[i].path; });
  if (!failure.empty()) {
    std::cerr << "soundgen: " << failure << "\n";
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soundgen: %zu clips in %.1f s\n", clips.size(), seconds);
  return 0;
}
