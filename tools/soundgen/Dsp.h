#pragma once

// The small synthesis kit the sounds are made of: buffers, noise, filters,
// envelopes, a few instruments and a reverb.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

// A stereo buffer of float samples.
struct Buffer {
  std::vector<float> l, r;
  explicit Buffer(size_t frames = 0) : l(frames, 0.f), r(frames, 0.f) {}
  size_t Frames() const { return l.size(); }
  void Grow(size_t frames) {
    if (frames > l.size()) {
      l.resize(frames, 0.f);
      r.resize(frames, 0.f);
    }
  }
  // Adds a mono signal at start with gain and pan (-1 left .. 1 right).
  void Mix(const std::vector<float>& mono, size_t start, double gain, double pan = 0);
  void Add(const Buffer& other, size_t start, double gain);
};

class Noise {
 public:
  explicit Noise(uint64_t seed = 1) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double White();  // -1 .. 1
  double Uniform(double a, double b);
  double Pink();
  double Brown();

 private:
  uint64_t state;
  double pinkState[7] = {0, 0, 0, 0, 0, 0, 0};
  double brownState = 0;
};

// An RBJ biquad.
class Biquad {
 public:
  enum Kind { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Kind kind, double freq, double q, double gainDb = 0) { Set(kind, freq, q, gainDb); }
  void Set(Kind kind, double freq, double q, double gainDb = 0);
  double Run(double x);

 private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Attack, decay to sustain, release after gate seconds.
double Adsr(double t, double attack, double decay, double sustain, double gate, double release);

// Freeverb-style stereo reverb.
class Reverb {
 public:
  Reverb(double roomSize, double damping, double width);
  void Process(Buffer& buf, double wet, double dry);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
  };
  std::vector<Comb> combL, combR;
  std::vector<Allpass> apL, apR;
  double feedback, damp, width;
};

double NoteFreq(int midi);
// "C4", "F#5", "Bb3" -> midi number; -1 for a rest ("r").
int ParseNote(const std::string& name);

// Peak-normalises to peak (linear) after a gentle soft clip.
void Normalize(Buffer& buf, double peak);
void Normalize(std::vector<float>& mono, double peak);
double Rms(const Buffer& buf);

bool WriteWav(const std::string& path, const Buffer& buf, bool stereo);
// The same as Ogg Vorbis at a quality from -0.1 to 1 (0.4: about 128 kbit/s in stereo).
bool WriteOgg(const std::string& path, const Buffer& buf, bool stereo, float quality = 0.4f);

}  // namespace snd
