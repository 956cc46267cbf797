// soundgen: synthesises every sound effect of the game as 16-bit 44.1 kHz
// WAV files, and every music track and long loop as Ogg Vorbis, under the
// resource folder.
//
// Each clip is set to one loudness (EBU R128) before it is written.
//
//   soundgen [--out DIR] [--only PREFIX] [-j N]
//   soundgen --measure DIR   prints the loudness of every clip under DIR/Audio

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "Loudness.h"
#include "Parallel.h"
#include "Sounds.h"

#ifndef PURRVALE_RESOURCE_DIR
// Fallback for builds that don't define the path; being relative, it resolves against the working
// directory.
#define PURRVALE_RESOURCE_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace {

// The samples as the file will hold them: mono clips as the mean of both sides.
std::vector<float> Interleaved(const snd::Buffer& b, bool stereo) {
  std::vector<float> out;
  out.reserve(b.Frames() * (stereo ? 2 : 1));
  for (size_t i = 0; i < b.Frames(); ++i) {
    if (stereo) {
      out.push_back(b.l[i]);
      out.push_back(b.r[i]);
    } else {
      out.push_back((b.l[i] + b.r[i]) * 0.5f);
    }
  }
  return out;
}

// Holds the clip's sample peaks under limit (linear): the gain falls over
// 5 ms ahead of each peak that would pass it and recovers over about 80 ms.
void Limit(snd::Buffer& b, double limit) {
  const size_t n = b.Frames(), ahead = snd::kRate / 200;
  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) {
    double m = std::max(std::fabs(b.l[i]), std::fabs(b.r[i]));
    need[i] = static_cast<float>(m > limit ? limit / m : 1.0);
  }
  std::vector<float> gain(n, 1.f);
  for (size_t j = 0; j < n; ++j) {
    if (need[j] >= 1.f) continue;
    for (size_t d = 0; d <= ahead && d <= j; ++d) {
      float g = need[j] + (1 - need[j]) * static_cast<float>(d) / static_cast<float>(ahead);
      gain[j - d] = std::min(gain[j - d], g);
    }
  }
  const float release = 1.f / (0.08f * snd::kRate);
  float g = 1.f;
  for (size_t i = 0; i < n; ++i) {
    g = std::min(gain[i], g + (1 - g) * release * 4);
    b.l[i] *= g;
    b.r[i] *= g;
  }
}

// Brings the clip to the target loudness with its true peak under the
// ceiling (kept a little under it: Vorbis and 16-bit rounding move peaks),
// limiting the peaks where the gain alone would pass it; fails when the clip
// still misses the target.
void Level(snd::Buffer& b, const snd::Clip& clip) {
  const snd::Gauge gauge = snd::GaugeOf(clip.path);
  const double ceiling = snd::kPeakCeiling - (clip.ogg ? 1.0 : 0.3);
  const int channels = clip.stereo ? 2 : 1;
  snd::Loudness now;
  for (int round = 0; round < 6; ++round) {
    now = snd::Measure(Interleaved(b, clip.stereo), channels, snd::kRate, gauge);
    if (std::fabs(now.lufs - snd::kTargetLufs) < 0.1 && now.truePeakDb <= ceiling) return;
    float k = static_cast<float>(std::pow(10.0, (snd::kTargetLufs - now.lufs) / 20));
    for (size_t i = 0; i < b.Frames(); ++i) b.l[i] *= k, b.r[i] *= k;
    if (now.truePeakDb + snd::kTargetLufs - now.lufs > ceiling)
      Limit(b, std::pow(10.0, (ceiling - 0.5 - 0.5 * round) / 20));
  }
  now = snd::Measure(Interleaved(b, clip.stereo), channels, snd::kRate, gauge);
  // The last round's gain can leave the peak a hair over the ceiling (how
  // far depends on the compiler's rounding): take that back plainly.
  if (now.truePeakDb > ceiling) {
    float k = static_cast<float>(std::pow(10.0, (ceiling - 0.05 - now.truePeakDb) / 20));
    for (size_t i = 0; i < b.Frames(); ++i) b.l[i] *= k, b.r[i] *= k;
    now = snd::Measure(Interleaved(b, clip.stereo), channels, snd::kRate, gauge);
  }
  if (std::fabs(now.lufs - snd::kTargetLufs) > snd::ToleranceOf(gauge) / 2 || now.truePeakDb > ceiling)
    throw std::runtime_error(clip.path + " misses the target loudness under its peak ceiling");
}

// A Markdown table of every clip's loudness under dir/Audio.
int PrintMeasures(const fs::path& dir) {
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(dir / "Audio"))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::printf("| clip | measure | LUFS | true peak (dBTP) |\n| --- | --- | ---: | ---: |\n");
  for (const fs::path& f : files) {
    std::string rel = fs::relative(f, dir).generic_string();
    auto d = snd::DecodeFile(f.string());
    if (!d) {
      std::fprintf(stderr, "soundgen: cannot read %s\n", rel.c_str());
      return 1;
    }
    snd::Gauge gauge = snd::GaugeOf(rel);
    snd::Loudness l = snd::Measure(d->samples, d->channels, d->rate, gauge);
    std::printf("| %s | %s | %.1f | %.1f |\n", rel.c_str(),
                gauge == snd::Gauge::Integrated ? "integrated" : "max momentary", l.lufs, l.truePeakDb);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out = PURRVALE_RESOURCE_DIR;
  std::string only;
  unsigned threads = gen::DefaultThreads();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--measure" && i + 1 < argc)
      return PrintMeasures(argv[++i]);
    else if (a == "-j" && i + 1 < argc)
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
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
  auto write = [&](size_t i) {
    snd::Buffer b = clips[i].make();
    Level(b, clips[i]);
    const bool ogg = clips[i].ogg;
    fs::path file = out / (clips[i].path + (ogg ? ".ogg" : ".wav"));
    fs::create_directories(file.parent_path());
    bool written =
        ogg ? snd::WriteOgg(file.string(), b, clips[i].stereo) : snd::WriteWav(file.string(), b, clips[i].stereo);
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
