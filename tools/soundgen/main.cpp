// soundgen: synthesises every sound effect and music track of the game as
// 16-bit 44.1 kHz WAV files under the resource folder.
//
//   soundgen [--out DIR] [--only PREFIX] [-j N]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "Sounds.h"

#ifndef PURRVALE_RESOURCE_DIR
#define PURRVALE_RESOURCE_DIR "resources"
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out = PURRVALE_RESOURCE_DIR;
  std::string only;
  unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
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
    std::erase_if(clips, [&](const snd::Clip& c) { return c.path.rfind(only, 0) != 0; });
  } else {
    std::error_code ec;
    fs::remove_all(out / "Audio", ec);
  }
  std::atomic<size_t> next{0};
  std::mutex failMutex;
  std::string failure;
  auto worker = [&] {
    while (true) {
      size_t i = next.fetch_add(1);
      if (i >= clips.size()) return;
      try {
        snd::Buffer b = clips[i].make();
        fs::path file = out / (clips[i].path + ".wav");
        fs::create_directories(file.parent_path());
        if (!snd::WriteWav(file.string(), b, clips[i].stereo)) throw std::runtime_error("cannot write " + file.string());
      } catch (const std::exception& e) {
        std::lock_guard lock(failMutex);
        failure = clips[i].path + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (!failure.empty()) {
    std::cerr << "soundgen: " << failure << "\n";
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soundgen: %zu clips in %.1f s\n", clips.size(), seconds);
  return 0;
}
