// The loudness of the built sounds (EBU R128, as soundgen sets it), and the
// measure itself on signals of known loudness.
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "Loudness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

std::vector<float> Sine(double seconds, double amplitude, int channels, double hz = 1000) {
  std::vector<float> s;
  for (int i = 0; i < int(seconds * kRate); ++i)
    for (int c = 0; c < channels; ++c) s.push_back(float(amplitude * std::sin(2 * M_PI * hz * i / kRate)));
  return s;
}

double FromDb(double db) { return std::pow(10.0, db / 20); }

// The standard's calibration: a 1 kHz sine at -23 dBFS in both channels reads
// -23 LUFS; one channel alone is 3 LU quieter. A 60 ms burst counts whole in
// the loudest 400 ms, as loud as the same sine held for 400 ms gives in 60 ms.
TEST(Loudness, MeasuresSignalsOfKnownLoudness) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    int channels;
    snd::Gauge gauge;
    double lufs, peak;
  };
  const Case cases[] = {
      {"stereo sine, integrated", Sine(10, FromDb(-23), 2), 2, snd::Gauge::Integrated, -23, -23},
      {"mono sine, integrated", Sine(10, FromDb(-23), 1), 1, snd::Gauge::Integrated, -26, -23},
      {"stereo sine, max momentary", Sine(3, FromDb(-10), 2), 2, snd::Gauge::MaxMomentary, -10, -10},
      {"60 ms burst", Sine(0.06, FromDb(-10), 1), 1, snd::Gauge::MaxMomentary, -13 + 10 * std::log10(0.06 / 0.4), -10},
  };
  for (const Case& c : cases) {
    snd::Loudness l = snd::Measure(c.samples, c.channels, kRate, c.gauge);
    EXPECT_NEAR(l.lufs, c.lufs, 0.15) << c.name;
    EXPECT_NEAR(l.truePeakDb, c.peak, 0.1) << c.name;
  }
}

// Music and the lake loop at -16 LUFS integrated within 1 LU, each effect's
// loudest 400 ms at -16 LUFS within 3 LU, and no clip's true peak over -1 dBTP.
TEST(Loudness, EveryBuiltClipIsAtTheGameLoudness) {
  const fs::path audio = fs::path(PURRVALE_RESOURCE_DIR) / "Audio";
  ASSERT_TRUE(fs::is_directory(audio)) << audio;
  std::set<std::string> groups;
  int clips = 0;
  for (auto& e : fs::recursive_directory_iterator(audio)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), audio.parent_path()).generic_string();
    auto decoded = snd::DecodeFile(e.path().string());
    ASSERT_TRUE(decoded) << rel;
    const snd::Gauge gauge = snd::GaugeOf(rel);
    snd::Loudness l = snd::Measure(decoded->samples, decoded->channels, decoded->rate, gauge);
    EXPECT_NEAR(l.lufs, snd::kTargetLufs, snd::ToleranceOf(gauge)) << rel;
    EXPECT_LE(l.truePeakDb, snd::kPeakCeiling) << rel;
    groups.insert(e.path().parent_path().filename().string());
    ++clips;
  }
  EXPECT_EQ(groups, (std::set<std::string>{"BtnTouch", "Cats", "Coin", "Crumbling", "Lake", "Music", "Water"}));
  EXPECT_GE(clips, 20);
}

}  // namespace
