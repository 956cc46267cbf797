/*
 * Decodes WAV and Ogg Vorbis clips to interleaved floats and measures how loud they are.
 * DecodeFile picks the decoder, GaugeOf picks the gauge from the path, and Measure feeds the
 * samples to libebur128 and returns the loudness with the true peak. A failed decode comes back as
 * an empty optional, while a measurement with no finite result is reported as -70.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ebur128.h>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>

namespace snd {

namespace {

double Db(double linear) { return linear > 0 ? 20 * std::log10(linear) : -70; }

// memcpy lets the field sit at any address. The bytes are taken in the host's order, so matching
// the WAV format relies on a little-endian host.
uint32_t U32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint16_t U16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

std::optional<Decoded> DecodeWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
  Decoded d;
  int bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const char* chunk = bytes.data() + at;
    size_t size = U32(chunk + 4);
    // A chunk that claims more than the file holds is cut to what is left, so a truncated file
    // still gives its samples and reads stay inside the buffer.
    if (at + 8 + size > bytes.size()) size = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (U16(chunk + 8) != 1) return std::nullopt;  // PCM only
      d.channels = U16(chunk + 10);
      d.rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // bits is still 0 if no fmt chunk came first, so a data chunk ahead of it is refused.
      if (bits != 16 || d.channels < 1) return std::nullopt;
      d.samples.resize(size / 2);
      for (size_t i = 0; i < d.samples.size(); ++i) {
        d.samples[i] = static_cast<float>(static_cast<int16_t>(U16(chunk + 8 + 2 * i))) / 32768.0f;
      }
      return d;
    }
    // Chunks are padded to an even length: a 16-byte chunk at 12 leads to 36, and a 5-byte chunk
    // takes up 6.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<Decoded> DecodeOgg(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
  vorbis_info* info = ov_info(&file, -1);
  Decoded d;
  d.channels = info->channels;
  d.rate = static_cast<int>(info->rate);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&file);
      return std::nullopt;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
  }
  ov_clear(&file);
  return d;
}

}  // namespace

Loudness Measure(const std::vector<float>& interleaved, int channels, int rate, Gauge gauge) {
  int mode = EBUR128_MODE_TRUE_PEAK | (gauge == Gauge::Integrated ? EBUR128_MODE_I : EBUR128_MODE_M);
  ebur128_state* st = ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate), mode);
  Loudness out;
  if (!st) return out;
  // Momentary loudness is read every 10 ms, and 400 ms of silence after the
  // clip lets a clip shorter than the window count whole.
  const size_t hop = static_cast<size_t>(rate / 100);
  std::vector<float> tail(static_cast<size_t>(rate * 4 / 10) * channels, 0.f);
  double loudest = -HUGE_VAL;
  auto feed = [&](const std::vector<float>& s) {
    const size_t frames = s.size() / channels;
    // The step must not be 0, so rate has to be at least 100 or this loop would never advance. At
    // 48000 it is 480 frames.
    for (size_t at = 0; at < frames; at += hop) {
      size_t n = std::min(hop, frames - at);
      ebur128_add_frames_float(st, s.data() + at * channels, n);
      double m;
      if (gauge == Gauge::MaxMomentary && ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS)
        loudest = std::max(loudest, m);
    }
  };
  feed(interleaved);
  // Peaks are read before the silent tail goes in, so they describe the clip alone.
  double peak = 0;
  for (int c = 0; c < channels; ++c) {
    double p = 0;
    if (ebur128_true_peak(st, static_cast<unsigned>(c), &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
  }
  if (gauge == Gauge::MaxMomentary) {
    feed(tail);
  } else {
    double i;
    if (ebur128_loudness_global(st, &i) == EBUR128_SUCCESS) loudest = i;
  }
  ebur128_destroy(&st);
  // Silence, or a clip too short for one integrated block, gives minus infinity, which becomes -70
  // here.
  out.lufs = std::isfinite(loudest) ? loudest : -70;
  out.truePeakDb = Db(peak);
  return out;
}

std::optional<Decoded> DecodeFile(const std::string& path) {
  // The match is case-sensitive. Any other name goes to the WAV decoder, which refuses data
  // without a RIFF header.
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) return DecodeOgg(path);
  return DecodeWav(path);
}

Gauge GaugeOf(const std::string& path) {
  bool programme = path.find("Music/") != std::string::npos || path.find("Lake/") != std::string::npos;
  return programme ? Gauge::Integrated : Gauge::MaxMomentary;
}

double ToleranceOf(Gauge gauge) { return gauge == Gauge::Integrated ? kProgrammeTolerance : kEffectTolerance; }

}  // namespace snd
