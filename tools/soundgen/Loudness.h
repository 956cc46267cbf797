#pragma once

// EBU R128 loudness of a clip (through libebur128), and the levels the game's
// clips are written at: music and long loops by their integrated loudness,
// short effects by their loudest 400 ms.

#include <optional>
#include <string>
#include <vector>

namespace snd {

// Loudness targets, in LUFS and dBTP.
constexpr double kTargetLufs = -16;
constexpr double kProgrammeTolerance = 1;  // LU, music and loops
constexpr double kEffectTolerance = 3;     // LU, effects
constexpr double kPeakCeiling = -1;        // dBTP, every clip

enum class Gauge {
  Integrated,    // gated integrated loudness of the whole clip
  MaxMomentary,  // the loudest momentary (400 ms) loudness
};

struct Loudness {
  double lufs = -70;  // by the clip's gauge
  double truePeakDb = -70;
};

// Samples interleaved by channel (one or two), at rate.
Loudness Measure(const std::vector<float>& interleaved, int channels, int rate, Gauge gauge);

// The decoded samples of a 16-bit PCM WAV or an Ogg Vorbis file.
struct Decoded {
  std::vector<float> samples;  // interleaved
  int channels = 0;
  int rate = 0;
};
std::optional<Decoded> DecodeFile(const std::string& path);

// Music and the long loops (Ogg Vorbis files) are programmes; the rest effects.
Gauge GaugeOf(const std::string& path);
double ToleranceOf(Gauge gauge);

}  // namespace snd
