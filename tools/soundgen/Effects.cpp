// Sound effects: cat voices from a pitched source through gliding formants,
// water from noise and bubbles, crumbling from grains, button clicks and
// pops, coins from bells, and the lake's ambience loop.

#include <algorithm>

#include "Instruments.h"
#include "Sounds.h"

namespace snd {

namespace {

constexpr double kEffectPeak = 0.89;  // -1 dBFS

// One point of a curve: t is the position as a fraction of the sound's length, v the value there.
// A list must be in rising order of t.
struct Key {
  double t, v;
};

// Piecewise-linear curve through keys at fractions 0..1 of the length.
double Curve(const std::vector<Key>& keys, double x) {
  // Before the first key and after the last the end values hold. The list must not be empty. Two
  // keys at the same t make a step and cause no division by zero, because x is already past both
  // when the later segment is tried.
  if (x <= keys.front().t) return keys.front().v;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (x <= keys[i].t) {
      double k = (x - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
      // Smoothstep eases each segment in and out, so the curve has no corners at the keys. Going
      // from 520 at 0 to 720 at 0.3, x = 0.075 gives k = 0.25, eased to 0.156, and so about 551
      // instead of 570.
      k = k * k * (3 - 2 * k);
      return keys[i - 1].v + (keys[i].v - keys[i - 1].v) * k;
    }
  }
  return keys.back().v;
}

// The recipe for one call. The curves run over fractions of the length, so the same ones can serve
// calls of different lengths. CatVoices fills the fields by position, so their order matters.
struct Voice {
  double length;
  std::vector<Key> pitch;  // Hz
  std::vector<Key> amp;    // 0..1
  // Centre frequencies in Hz of the three band-passes that shape the vowel.
  std::vector<Key> f1, f2, f3;
  double trill = 0;  // purr-like flutter (Hz), 0 for none
  double breath = 0.04;
  uint64_t seed = 1;
};

// A buzz of harmonics plus a little breath noise feeds three band-passes in parallel, whose moving
// centres turn it into a changing vowel. The amplitude curve is applied after the filters, then
// reverb and levelling follow.
Buffer Meow(const Voice& v) {
  Noise n(v.seed);
  size_t len = Samples(v.length);
  std::vector<float> out(len);
  Biquad b1, b2, b3;
  double phase = 0;
  double jitter = 0;
  for (size_t i = 0; i < len; ++i) {
    double x = static_cast<double>(i) / len;
    double t = static_cast<double>(i) / kRate;
    // The filters are retuned every 64 samples, about 1.5 ms, which is fine enough for a glide and
    // saves work. Sample 0 must be included, because an unset Biquad passes its input unchanged.
    // The jitter is a slow random drift that leaks back towards zero.
    if (i % 64 == 0) {
      b1.Set(Biquad::BandPass, Curve(v.f1, x), 4);
      b2.Set(Biquad::BandPass, Curve(v.f2, x), 6);
      b3.Set(Biquad::BandPass, Curve(v.f3, x), 8);
      jitter = 0.995 * jitter + 0.004 * n.White();
    }
    double f0 = Curve(v.pitch, x) * (1 + 0.012 * std::sin(kTau * 6.5 * t) + jitter);
    // The phase is summed step by step, so a change of pitch bends the wave without a jump.
    phase += kTau * f0 / kRate;
    double src = 0;
    // Harmonics stop below 9000 Hz and at 23 at the latest, well under half the sample rate. A
    // pitch of 880 Hz gets ten of them, the last at 8800 Hz.
    for (int k = 1; k * f0 < 9000 && k < 24; ++k) src += std::sin(k * phase) / std::pow(k, 0.9);
    src += v.breath * 8 * n.White();
    double a = Curve(v.amp, x);
    // The flutter swings the level between 0.1 and 1, so the voice never cuts out fully.
    if (v.trill > 0) a *= 0.55 + 0.45 * std::sin(kTau * v.trill * t);
    double y = b1.Run(src) * 1.0 + b2.Run(src) * 0.7 + b3.Run(src) * 0.35;
    out[i] = static_cast<float>(a * y);
  }
  Buffer b;
  b.Mix(out, 0, 1.0);
  // Silence at the end gives the reverb tail somewhere to ring out.
  b.Grow(len + Samples(0.25));
  Reverb room(0.5, 0.5, 0.5);
  room.Process(b, 0.12, 1.0);
  Normalize(b, kEffectPeak);
  return b;
}

// The position in this list becomes the number in the clip's name, so reordering the voices
// renames the sounds. The last three values of each are trill, breath and seed.
std::vector<Voice> CatVoices() {
  // Formants glide from a closed "m" through "ee" and "ah" to "ow".
  std::vector<Key> m1 = {{0, 320}, {0.18, 420}, {0.45, 850}, {0.75, 700}, {1, 420}};
  std::vector<Key> m2 = {{0, 1400}, {0.18, 2300}, {0.45, 1600}, {0.75, 1100}, {1, 850}};
  std::vector<Key> m3 = {{0, 2600}, {0.2, 3200}, {0.5, 2800}, {1, 2500}};
  return {
      // A grown cat's "meow".
      {0.72,
       {{0, 520}, {0.3, 720}, {0.6, 640}, {1, 430}},
       {{0, 0}, {0.08, 0.8}, {0.4, 1}, {0.8, 0.7}, {1, 0}},
       m1,
       m2,
       m3,
       0,
       0.03,
       3},
      // A kitten's short "mew".
      {0.36,
       {{0, 880}, {0.35, 1150}, {1, 940}},
       {{0, 0}, {0.12, 1}, {0.7, 0.8}, {1, 0}},
       {{0, 450}, {0.4, 700}, {1, 520}},
       {{0, 2200}, {0.4, 2600}, {1, 1800}},
       {{0, 3400}, {1, 3200}},
       0,
       0.03,
       5},
      // A chirpy trill, "mrrp".
      {0.42,
       {{0, 480}, {0.5, 640}, {1, 700}},
       {{0, 0}, {0.1, 0.9}, {0.7, 1}, {1, 0}},
       {{0, 380}, {0.6, 600}, {1, 700}},
       {{0, 1300}, {0.6, 1700}, {1, 2000}},
       {{0, 2600}, {1, 2900}},
       27,
       0.04,
       7},
      // A long, asking "mreeeow".
      {1.05,
       {{0, 470}, {0.25, 780}, {0.55, 720}, {1, 400}},
       {{0, 0}, {0.1, 0.7}, {0.35, 1}, {0.85, 0.6}, {1, 0}},
       m1,
       m2,
       m3,
       0,
       0.03,
       9},
      // A happy little "mew-mew": two quick calls.
      {0.6,
       {{0, 760}, {0.2, 980}, {0.4, 820}, {0.55, 800}, {0.75, 1020}, {1, 840}},
       {{0, 0}, {0.08, 1}, {0.38, 0.7}, {0.45, 0.05}, {0.55, 0.1}, {0.62, 1}, {0.9, 0.6}, {1, 0}},
       {{0, 420}, {0.25, 650}, {0.45, 420}, {0.7, 650}, {1, 500}},
       {{0, 2000}, {0.25, 2500}, {0.45, 2000}, {0.7, 2500}, {1, 1900}},
       {{0, 3100}, {1, 3100}},
       0,
       0.03,
       11},
  };
}

// Adds a decaying sine whose pitch climbs exponentially, lengthening out if needed. With f0 = 300
// and rise = 16 it reaches about 668 Hz after 0.05 s. Six time constants are rendered, by which
// point the level is down to about 0.25 percent.
void Bubble(std::vector<float>& out, size_t at, double f0, double rise, double tau, double gain) {
  double phase = 0;
  size_t len = Samples(tau * 6);
  if (out.size() < at + len) out.resize(at + len, 0.f);
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = f0 * std::exp(rise * t);
    phase += kTau * f / kRate;
    // The 2 ms ramp at the start avoids a click.
    out[at + i] += static_cast<float>(gain * std::exp(-t / tau) * std::min(1.0, t / 0.002) * std::sin(phase));
  }
}

Buffer Splash(double size, uint64_t seed) {
  Noise n(seed);
  double length = 0.45 + 0.45 * size;
  std::vector<float> out(Samples(length));
  Biquad lp;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The cut-off falls from 4800 Hz towards 600 Hz, so the burst starts bright and ends dull. A
    // bigger splash darkens more slowly.
    if (i % 32 == 0) lp.Set(Biquad::LowPass, 600 + 4200 * std::exp(-t / (0.08 + 0.08 * size)), 0.8);
    double env = std::exp(-t / (0.07 + 0.1 * size)) * std::min(1.0, t / 0.004);
    out[i] = static_cast<float>(0.8 * env * lp.Run(n.White()));
  }
  int bubbles = static_cast<int>(6 + 14 * size);
  for (int b = 0; b < bubbles; ++b) {
    double at = n.Uniform(0.02, length * 0.7);
    Bubble(out, Samples(at), n.Uniform(450, 1500), n.Uniform(6, 14), n.Uniform(0.012, 0.04),
           n.Uniform(0.15, 0.4) * std::exp(-at / (0.3 * length)));
  }
  Buffer buf;
  buf.Mix(out, 0, 1.0);
  // The size is taken from out again, since a late bubble may have made it longer than the planned
  // length.
  buf.Grow(out.size() + Samples(0.2));
  Reverb room(0.6, 0.4, 0.6);
  room.Process(buf, 0.15, 1.0);
  Normalize(buf, kEffectPeak);
  return buf;
}

// One deep bubble carries the sound. Two fainter, higher ones follow after 90 and 150 ms, and 50
// ms of dull noise marks the impact.
Buffer Plop(uint64_t seed) {
  Noise n(seed);
  std::vector<float> out(Samples(0.4));
  Bubble(out, 0, 300, 16, 0.05, 1.0);
  Bubble(out, Samples(0.09), 900, 10, 0.02, 0.25);
  Bubble(out, Samples(0.15), 1300, 12, 0.015, 0.15);
  Biquad lp(Biquad::LowPass, 1500, 0.7);
  for (size_t i = 0; i < Samples(0.05); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] += static_cast<float>(0.3 * std::exp(-t / 0.01) * lp.Run(n.White()));
  }
  Buffer buf;
  buf.Mix(out, 0, 1.0);
  buf.Grow(out.size() + Samples(0.15));
  Reverb room(0.55, 0.4, 0.6);
  room.Process(buf, 0.15, 1.0);
  Normalize(buf, kEffectPeak);
  return buf;
}

// Three layers share one noise generator: a rumble, many short grains and an optional sharp crack.
// Adding or removing a draw in one layer changes the random values of those after it.
Buffer Crumble(double length, bool crack, uint64_t seed) {
  Noise n(seed);
  std::vector<float> out(Samples(length + 0.1));
  // Low rumble.
  Biquad rl(Biquad::LowPass, 160, 0.7), rl2(Biquad::LowPass, 160, 0.7);
  // Two equal low-passes in series cut twice as steeply as one, leaving just the deep part of the
  // brown noise.
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::exp(-t / (length * 0.4)) * std::min(1.0, t / 0.03);
    out[i] += static_cast<float>(1.6 * env * rl2.Run(rl.Run(n.Brown())));
  }
  // Grains of falling stone, thinning out.
  int grains = static_cast<int>(160 * length);
  for (int g = 0; g < grains; ++g) {
    // The power crowds the grains towards the start: a draw of 0.5 lands at 0.29 of the length. A
    // length of 1.1 s gets 176 grains.
    double at = length * std::pow(n.Uniform(0, 1), 1.8);
    double dur = n.Uniform(0.004, 0.03);
    // A new filter for each grain gives it its own pitch and no ringing left over from the one
    // before.
    Biquad bp(Biquad::BandPass, n.Uniform(250, 2600), n.Uniform(1.5, 5));
    double gain = n.Uniform(0.2, 1.0) * std::exp(-at / (length * 0.5));
    size_t s = Samples(at);
    // Each grain runs for three time constants, down to about 5 percent, and is cut at the end of
    // out instead of extending it.
    for (size_t i = 0; i < Samples(dur * 3) && s + i < out.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      out[s + i] += static_cast<float>(gain * std::exp(-t / dur) * bp.Run(n.White()) * 2.5);
    }
  }
  if (crack) {
    Biquad hp(Biquad::HighPass, 1800, 0.7);
    // Three clicks 18 ms apart. The last ends at 56 ms, and out has at least 0.1 s for any length
    // from zero up, so the writes need no bounds check.
    for (int c = 0; c < 3; ++c) {
      size_t s = Samples(c * 0.018);
      for (size_t i = 0; i < Samples(0.02); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[s + i] += static_cast<float>(1.2 * std::exp(-t / 0.004) * hp.Run(n.White()));
      }
    }
  }
  Buffer buf;
  buf.Mix(out, 0, 1.0);
  buf.Grow(out.size() + Samples(0.2));
  Reverb room(0.55, 0.5, 0.6);
  room.Process(buf, 0.12, 1.0);
  Normalize(buf, kEffectPeak);
  return buf;
}

// Plays a sine with pitch and level given as functions of time in seconds; second is the level of
// the octave above. The result is neither levelled nor reverberated, so callers can layer several
// and normalise once. The envelope should be near zero at length, where the sound is cut.
Buffer Tone(const std::function<double(double)>& freq, const std::function<double(double)>& env, double length,
            double second = 0.0) {
  std::vector<float> out(Samples(length));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += kTau * freq(t) / kRate;
    out[i] = static_cast<float>(env(t) * (std::sin(phase) + second * std::sin(2 * phase)));
  }
  Buffer buf;
  buf.Mix(out, 0, 1.0);
  return buf;
}

Buffer ButtonTick() {
  // The pitch drops quickly from 1040 Hz to 620 Hz, which is heard as a tap.
  Buffer b = Tone([](double t) { return 620 + 420 * std::exp(-t / 0.015); },
                  [](double t) { return std::exp(-t / 0.045) * std::min(1.0, t / 0.0015); }, 0.2, 0.25);
  // A steady tone an octave above the resting pitch adds a short, quiet ring.
  Buffer body = Tone([](double) { return 1240; }, [](double t) { return 0.25 * std::exp(-t / 0.02); }, 0.1);
  b.Add(body, 0, 1.0);
  Normalize(b, kEffectPeak * 0.9);
  return b;
}

Buffer Boing() {
  // A bright little spring: a quick rise, then a wobble that settles.
  Buffer b = Tone(
      [](double t) {
        double rise = 660 + 300 * (1 - std::exp(-t / 0.012));
        // The wobble is 7 percent deep at 17 Hz and dies away with the note.
        return rise * (1 + 0.07 * std::sin(kTau * 17 * t) * std::exp(-t / 0.09));
      },
      [](double t) { return std::exp(-t / 0.11) * std::min(1.0, t / 0.002); }, 0.4, 0.2);
  Buffer ding = Tone([](double) { return 1975.5; }, [](double t) { return 0.22 * std::exp(-t / 0.12); }, 0.4);
  b.Add(ding, 0, 1.0);
  Normalize(b, kEffectPeak * 0.9);
  return b;
}

Buffer Refusal() {
  // Two soft low bumps falling a little: "uh-uh".
  Buffer b = Tone([](double t) { return 330 - 40 * t / 0.09; },
                  [](double t) { return std::exp(-t / 0.05) * std::min(1.0, t / 0.004); }, 0.11, 0.3);
  Buffer second = Tone([](double t) { return 262 - 40 * t / 0.12; },
                       [](double t) { return std::exp(-t / 0.07) * std::min(1.0, t / 0.004); }, 0.16, 0.3);
  // The second bump starts where the first ends, and Add lengthens the buffer to hold it.
  b.Add(second, Samples(0.11), 1.0);
  Normalize(b, kEffectPeak * 0.8);
  return b;
}

Buffer Pop() {
  Noise n(5);
  // The pitch shoots up from 320 Hz to about 1585 Hz in 40 ms and then holds; without the min it
  // would go on climbing.
  Buffer b = Tone([](double t) { return 320 * std::exp(std::min(t, 0.04) * 40); },
                  [](double t) { return std::exp(-t / 0.03) * std::min(1.0, t / 0.001); }, 0.15);
  Biquad hp(Biquad::HighPass, 2500, 0.7);
  for (size_t i = 0; i < Samples(0.01); ++i) {
    double t = static_cast<double>(i) / kRate;
    float c = static_cast<float>(0.5 * std::exp(-t / 0.002) * hp.Run(n.White()));
    b.l[i] += c;
    b.r[i] += c;
  }
  Normalize(b, kEffectPeak);
  return b;
}

// Two bell notes, f2 coming gap seconds after f1, with a hiss of high noise that starts together
// with the second.
Buffer Coin(double f1, double f2, double gap, uint64_t seed) {
  Noise n(seed);
  Buffer b;
  b.Mix(Bell(f1, 0.12, 0.8, 1.0), 0, 0.7);
  b.Mix(Bell(f2, 0.5, 1.0, 1.0), Samples(gap), 0.9);
  Biquad hp(Biquad::HighPass, 7000, 0.7);
  std::vector<float> shimmer(Samples(0.3));
  for (size_t i = 0; i < shimmer.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    shimmer[i] = static_cast<float>(0.15 * std::exp(-t / 0.06) * hp.Run(n.White()));
  }
  b.Mix(shimmer, Samples(gap), 1.0);
  b.Grow(b.Frames() + Samples(0.2));
  Reverb room(0.6, 0.3, 0.8);
  room.Process(b, 0.18, 1.0);
  Normalize(b, kEffectPeak);
  return b;
}

// Renders 26.5 s and folds the last 2.5 s over the start, which leaves a loop of 24 s.
Buffer LakeLoop() {
  const double length = 24, fade = 2.5;
  size_t total = Samples(length + fade);
  // Separate noise for each side makes the water sound wide. The events draw from their own
  // generator, so changing them leaves the water as it is.
  Noise nl(101), nr(202), events(303);
  Buffer b(total);
  Biquad ll(Biquad::LowPass, 520, 0.6), lr(Biquad::LowPass, 520, 0.6);
  Biquad bl(Biquad::BandPass, 950, 0.9), br(Biquad::BandPass, 1050, 0.9);
  for (size_t i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / kRate;
    // Waves at whole numbers of cycles per loop.
    double wave = 0.6 + 0.25 * std::sin(kTau * 4 * t / length) + 0.15 * std::sin(kTau * 7 * t / length + 1);
    // Keeping the positive half and raising it to the sixth power leaves nine narrow swells per
    // loop: half height shrinks to 0.016. The right side is shifted so that the laps do not hit
    // both ears at once.
    double lap = std::pow(std::max(0.0, std::sin(kTau * 9 * t / length)), 6);
    double lapR = std::pow(std::max(0.0, std::sin(kTau * 9 * t / length + 2)), 6);
    b.l[i] = static_cast<float>(wave * ll.Run(nl.Pink()) * 1.4 + lap * bl.Run(nl.White()) * 0.25);
    b.r[i] = static_cast<float>(wave * lr.Run(nr.Pink()) * 1.4 + lapR * br.Run(nr.White()) * 0.25);
  }
  // Little plops and a far bird now and then.
  for (int k = 0; k < 14; ++k) {
    std::vector<float> plop;
    Bubble(plop, 0, events.Uniform(350, 900), events.Uniform(8, 14), events.Uniform(0.02, 0.05), 1.0);
    b.Mix(plop, Samples(events.Uniform(0.5, length - 0.5)), events.Uniform(0.05, 0.12), events.Uniform(-0.8, 0.8));
  }
  for (int k = 0; k < 3; ++k) {
    // The calls fall near 3, 10.5 and 18 s, each up to a second early or late.
    double at = 3 + k * 7.5 + events.Uniform(-1, 1);
    double pan = events.Uniform(-0.7, 0.7);
    for (int c = 0; c < 3; ++c) {
      Buffer chirp = Tone([c](double t) { return 3600 + 900 * std::sin(kTau * 9 * t) + c * 150 - 6000 * t; },
                          [](double t) { return std::sin(kPi * std::min(1.0, t / 0.09)); }, 0.09);
      // Tone puts the same signal on both sides, so the left one serves as the mono source to pan.
      b.Mix(chirp.l, Samples(at + c * 0.13), 0.025, pan);
    }
  }
  b.Grow(total);
  Reverb room(0.8, 0.4, 1.0);
  // The reverb runs before the fold, so its tail is carried over into the start as well.
  room.Process(b, 0.25, 1.0);
  // Crossfade the end into the start so the loop has no seam.
  size_t n = Samples(length), f = Samples(fade);
  Buffer loop(n);
  for (size_t i = 0; i < n; ++i) {
    loop.l[i] = b.l[i];
    loop.r[i] = b.r[i];
  }
  // At i = 0 only b[n] is heard, the sample that follows the loop's last one, so the jump back is
  // continuous. Sine and cosine keep the power even, as the two stretches are mostly unrelated
  // noise.
  for (size_t i = 0; i < f && n + i < b.Frames(); ++i) {
    double k = static_cast<double>(i) / f;
    double a = std::sin(k * kPi / 2), c = std::cos(k * kPi / 2);
    loop.l[i] = static_cast<float>(b.l[i] * a + b.l[n + i] * c);
    loop.r[i] = static_cast<float>(b.r[i] * a + b.r[n + i] * c);
  }
  // Levelling treats every sample alike, apart from its side's offset, so it does not open the
  // seam again.
  Normalize(loop, 0.7);
  return loop;
}

}  // namespace

// Lists names with the functions that render them; nothing is rendered here. The fixed seeds make
// the noise draws repeatable.
std::vector<Clip> EffectClips() {
  std::vector<Clip> clips;
  std::vector<Voice> voices = CatVoices();
  for (size_t i = 0; i < voices.size(); ++i) {
    // The lambda keeps its own copy of the voice, because the list is gone by the time it runs.
    Voice v = voices[i];
    clips.push_back({"Audio/Cats/" + std::to_string(i), false, [v] { return Meow(v); }});
  }
  clips.push_back({"Audio/Water/0", false, [] { return Splash(0.5, 1); }});
  clips.push_back({"Audio/Water/1", false, [] { return Plop(2); }});
  clips.push_back({"Audio/Water/2", false, [] { return Splash(1.0, 3); }});
  clips.push_back({"Audio/Crumbling/0", false, [] { return Crumble(1.1, false, 4); }});
  clips.push_back({"Audio/Crumbling/1", false, [] { return Crumble(0.8, true, 5); }});
  clips.push_back({"Audio/BtnTouch/0", false, ButtonTick});
  clips.push_back({"Audio/BtnTouch/1", false, Boing});
  clips.push_back({"Audio/BtnTouch/2", false, Pop});
  clips.push_back({"Audio/BtnTouch/3", false, Refusal});
  // Each coin rises by about a fourth, a frequency ratio near 1.335, from a different starting
  // note.
  clips.push_back({"Audio/Coin/0", false, [] { return Coin(1318.5, 1760, 0.07, 6); }});
  clips.push_back({"Audio/Coin/1", false, [] { return Coin(1568, 2093, 0.06, 7); }});
  clips.push_back({"Audio/Coin/2", false, [] { return Coin(1396.9, 1864.7, 0.08, 8); }});
  // A long loop: small as Ogg Vorbis, and still decoded whole by the game.
  clips.push_back({"Audio/Lake/0", true, LakeLoop, true});
  return clips;
}

}  // namespace snd
