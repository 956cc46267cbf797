/*
 * Makes, filters, levels and saves sound samples: stereo mixing, noise, a biquad, an envelope, a
 * reverb, and Ogg Vorbis and WAV writers. A sound is typically built as a mono vector, mixed into
 * a Buffer, passed through the reverb, then normalised and written. Noise, Biquad and Reverb keep
 * state from one sample to the next, so samples must be fed in time order and separate signals
 * need separate objects.
 */
#include "Dsp.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vorbis/vorbisenc.h>

namespace snd {

// Constant-power panning: gain follows a quarter circle, so loudness holds as a sound moves
// across. The factor of root two makes the centre neutral: pan 0 gives both sides exactly gain,
// while pan -1 gives 1.414 times gain on the left and nothing on the right.
void Buffer::Mix(const std::vector<float>& mono, size_t start, double gain, double pan) {
  Grow(start + mono.size());
  double a = (pan + 1) * kPi / 4;
  float gl = static_cast<float>(gain * std::cos(a) * std::sqrt(2.0));
  float gr = static_cast<float>(gain * std::sin(a) * std::sqrt(2.0));
  for (size_t i = 0; i < mono.size(); ++i) {
    l[start + i] += mono[i] * gl;
    r[start + i] += mono[i] * gr;
  }
}

void Buffer::Add(const Buffer& o, size_t start, double gain) {
  Grow(start + o.Frames());
  for (size_t i = 0; i < o.Frames(); ++i) {
    l[start + i] += static_cast<float>(o.l[i] * gain);
    r[start + i] += static_cast<float>(o.r[i] * gain);
  }
}

// The xorshift state must not be zero or it would stay zero; the + 1 in the constructor covers
// seed 0. The top 53 bits divided by 2^52 give 0 to 2, so the result lies from -1 up to but not
// including 1.
double Noise::White() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  uint64_t v = state * 0x2545F4914F6CDD1Dull;
  return static_cast<double>(v >> 11) / 4503599627370496.0 - 1.0;
}

double Noise::Uniform(double a, double b) { return a + (b - a) * (White() + 1) / 2; }

double Noise::Pink() {
  // Paul Kellet's refined filter.
  double w = White();
  // b[0] to b[4] are leaky sums with ever shorter memories; together they approximate a fall of 3
  // dB per octave.
  double* b = pinkState;
  b[0] = 0.99886 * b[0] + w * 0.0555179;
  b[1] = 0.99332 * b[1] + w * 0.0750759;
  b[2] = 0.96900 * b[2] + w * 0.1538520;
  b[3] = 0.86650 * b[3] + w * 0.3104856;
  b[4] = 0.55000 * b[4] + w * 0.5329522;
  b[5] = -0.7616 * b[5] - w * 0.0168980;
  // b[6] is read before it is updated, so it adds the previous sample's white noise. Swapping
  // these two lines would change the spectrum.
  double out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
  b[6] = w * 0.115926;
  return out * 0.11;
}

double Noise::Brown() {
  // A leaky running sum. The division pulls it back to zero, so with white noise within -1 to 1
  // the state cannot leave that range: (1 + 0.02) / 1.02 is 1 again.
  brownState = (brownState + 0.02 * White()) / 1.02;
  return brownState * 3.5;
}

// Only the coefficients change, not the sample history, so a filter can be retuned in the middle
// of a signal. The clamp keeps the frequency below half the sample rate, and q must not be zero.
// Only Peak uses gainDb.
void Biquad::Set(Kind kind, double freq, double q, double gainDb) {
  freq = std::clamp(freq, 10.0, kRate * 0.49);
  double w = kTau * freq / kRate;
  double cw = std::cos(w), sw = std::sin(w);
  double alpha = sw / (2 * q);
  double a0 = 1;
  switch (kind) {
    case LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case BandPass: b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha; break;
    case Peak: {
      // A is the square root of the linear gain, as it acts on both numerator and denominator: 12
      // dB gives A of about 2 and a gain of about 4 at the centre.
      double A = std::pow(10, gainDb / 40);
      b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
      break;
    }
  }
  b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
}

double Biquad::Run(double x) {
  double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older values must move first, or x2 and y2 would receive the new sample.
  x2 = x1, x1 = x, y2 = y1, y1 = y;
  return y;
}

double Adsr(double t, double a, double d, double s, double gate, double r) {
  auto level = [&](double tt) {
    if (tt < 0) return 0.0;
    if (tt < a) return tt / a;
    if (tt < a + d) return 1 - (1 - s) * (tt - a) / d;
    return s;
  };
  // The release starts from the level reached at the gate, even in mid-attack. With a = 0.1 and
  // gate = 0.05 it starts at 0.5, and halfway through the release the square has brought it to
  // 0.125.
  if (t < gate) return level(t);
  double end = level(gate);
  double k = (t - gate) / r;
  return k >= 1 ? 0 : end * (1 - k) * (1 - k);
}

// Delay lengths in samples at 44100 Hz; 1116 is about 25 ms. They differ so that echoes do not
// pile up, and the right side is 23 samples longer throughout to make the tail stereo. The
// feedback must stay below 1 for the tail to die away.
Reverb::Reverb(double roomSize, double damping, double w) : feedback(roomSize), damp(damping), width(w) {
  static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int aps[] = {556, 441, 341, 225};
  const int spread = 23;
  for (int c : combs) {
    combL.push_back({std::vector<float>(c, 0.f)});
    combR.push_back({std::vector<float>(c + spread, 0.f)});
  }
  for (int a : aps) {
    apL.push_back({std::vector<float>(a, 0.f)});
    apR.push_back({std::vector<float>(a + spread, 0.f)});
  }
}

// Works in place and never lengthens the buffer, so the caller must Grow it first to leave room
// for the tail.
void Reverb::Process(Buffer& buf, double wet, double dry) {
  auto run = [&](std::vector<Comb>& combs, std::vector<Allpass>& aps, float in) {
    float out = 0;
    for (Comb& c : combs) {
      float y = c.buf[c.i];
      // A low-pass inside the feedback loop: the higher damp is, the sooner the treble fades from
      // the echoes.
      c.store = static_cast<float>(y * (1 - damp) + c.store * damp);
      c.buf[c.i] = static_cast<float>(in + c.store * feedback);
      if (++c.i == c.buf.size()) c.i = 0;
      out += y;
    }
    for (Allpass& a : aps) {
      float b = a.buf[a.i];
      a.buf[a.i] = out + b * 0.5f;
      out = b - out;
      if (++a.i == a.buf.size()) a.i = 0;
    }
    return out;
  };
  // Width 1 keeps the two wet sides apart, and width 0 sends half of each to both. At 0.5 the
  // shares are 0.75 and 0.25.
  double w1 = wet * (width / 2 + 0.5), w2 = wet * ((1 - width) / 2);
  for (size_t i = 0; i < buf.Frames(); ++i) {
    float in = (buf.l[i] + buf.r[i]) * 0.015f;
    float ol = run(combL, apL, in), orr = run(combR, apR, in);
    float l = static_cast<float>(ol * w1 + orr * w2 + buf.l[i] * dry);
    float r = static_cast<float>(orr * w1 + ol * w2 + buf.r[i] * dry);
    buf.l[i] = l;
    buf.r[i] = r;
  }
}

double NoteFreq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int ParseNote(const std::string& s) {
  if (s.empty() || s[0] == 'r') return -1;
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Octaves start at C, so A and B sit at 9 and 11. "Bb3" gives 11 - 1 + 48 = 58. The letter must
  // be upper case.
  int n = base[(s[0] - 'A' + 7) % 7];
  size_t i = 1;
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
    n += s[i] == '#' ? 1 : -1;
    ++i;
  }
  int octave = std::atoi(s.c_str() + i);
  return n + (octave + 1) * 12;
}

namespace {
float Soft(float x) { return static_cast<float>(std::tanh(x)); }
}  // namespace

void Normalize(Buffer& buf, double peak) {
  // No offset: noise-based sounds drift a little.
  if (buf.Frames() > 0) {
    double ml = 0, mr = 0;
    for (size_t i = 0; i < buf.Frames(); ++i) ml += buf.l[i], mr += buf.r[i];
    ml /= buf.Frames();
    mr /= buf.Frames();
    for (size_t i = 0; i < buf.Frames(); ++i) {
      buf.l[i] -= static_cast<float>(ml);
      buf.r[i] -= static_cast<float>(mr);
    }
  }
  float m = 0;
  for (size_t i = 0; i < buf.Frames(); ++i) m = std::max({m, std::fabs(buf.l[i]), std::fabs(buf.r[i])});
  // Silence has no peak to scale by, so it is left alone.
  if (m <= 0) return;
  // Drive gently into a soft clip so that rare peaks do not decide the level.
  float drive = static_cast<float>(1.15 / m);
  float after = 0;
  for (size_t i = 0; i < buf.Frames(); ++i) {
    buf.l[i] = Soft(buf.l[i] * drive);
    buf.r[i] = Soft(buf.r[i] * drive);
    after = std::max({after, std::fabs(buf.l[i]), std::fabs(buf.r[i])});
  }
  // The loudest sample is now tanh(1.15), about 0.818, so a peak of 0.89 needs a factor of about
  // 1.09. Both sides share it, which keeps the balance.
  float k = static_cast<float>(peak / after);
  for (size_t i = 0; i < buf.Frames(); ++i) {
    buf.l[i] *= k;
    buf.r[i] *= k;
  }
}

void Normalize(std::vector<float>& mono, double peak) {
  Buffer b;
  b.l = mono;
  b.r = mono;
  Normalize(b, peak);
  mono = b.l;
}

double Rms(const Buffer& buf) {
  double s = 0;
  for (size_t i = 0; i < buf.Frames(); ++i) s += buf.l[i] * buf.l[i] + buf.r[i] * buf.r[i];
  return std::sqrt(s / std::max<size_t>(1, 2 * buf.Frames()));
}

bool WriteOgg(const std::string& path, const Buffer& buf, bool stereo, float quality) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const int channels = stereo ? 2 : 1;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "purrvale soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_page page;
  ogg_packet packet;
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  {
    // The three headers must come first and in this order. Flushing closes their pages, so that
    // audio starts on a fresh one.
    ogg_packet id, comm, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comm);
    ogg_stream_packetin(&stream, &code);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
  }
  const size_t frames = buf.Frames();
  const size_t chunk = 4096;
  bool done = false;
  // 10000 frames go in as 4096, 4096, 1808 and then 0. The zero marks the end, and the loop stops
  // once the last page has been written.
  for (size_t at = 0; !done;) {
    size_t n = std::min(chunk, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    } else {
      float** in = vorbis_analysis_buffer(&dsp, int(n));
      for (size_t i = 0; i < n; ++i) {
        if (stereo) {
          in[0][i] = buf.l[at + i];
          in[1][i] = buf.r[at + i];
        } else {
          in[0][i] = (buf.l[at + i] + buf.r[at + i]) * 0.5f;
        }
      }
      vorbis_analysis_wrote(&dsp, int(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          if (ogg_page_eos(&page)) done = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bool(out);
}

bool WriteWav(const std::string& path, const Buffer& buf, bool stereo) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  uint16_t channels = stereo ? 2 : 1;
  uint32_t frames = static_cast<uint32_t>(buf.Frames());
  uint32_t dataBytes = frames * channels * 2;
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes. One second of
  // stereo has 176400 data bytes.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(channels);
  u32(kRate);
  u32(kRate * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  std::vector<int16_t> pcm;
  pcm.reserve(frames * channels);
  // Clamping comes first, since a value beyond 16 bits would wrap round into a loud click.
  auto q = [](float x) { return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); };
  for (uint32_t i = 0; i < frames; ++i) {
    if (stereo) {
      pcm.push_back(q(buf.l[i]));
      pcm.push_back(q(buf.r[i]));
    } else {
      pcm.push_back(q((buf.l[i] + buf.r[i]) * 0.5f));
    }
  }
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
  return static_cast<bool>(out);
}

}  // namespace snd
