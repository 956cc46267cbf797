/*
 * Renders single notes and drum hits sample by sample. The struck, bell-like tones share Partials,
 * which adds up decaying sines, while the other instruments run their own oscillator, filter or
 * delay-line loops. Pitched notes last for dur, then fade over a release, and their buffers run
 * 0.05 s past that; drum hits have fixed lengths instead. Nothing is kept between calls: phases,
 * filters and noise generators are local, and the noisy instruments build their generator from the
 * caller's seed.
 */
#include "Instruments.h"

#include <algorithm>

namespace snd {

namespace {

// Sum of decaying sine partials: {ratio, amplitude, decay seconds}.
struct Partial {
  double ratio, amp, tau;
};

Mono Partials(double freq, double dur, double vel, const std::vector<Partial>& parts, double attack, double release) {
  double len = dur + release + 0.05;
  Mono out(Samples(len));
  for (const Partial& p : parts) {
    double f = freq * p.ratio;
    // Partials near or above half the sample rate are dropped, since they would fold back as false
    // lower tones. High notes therefore lose their upper partials first.
    if (f > kRate * 0.45) continue;
    double w = kTau * f / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double env = std::exp(-t / p.tau) * std::min(1.0, t / attack);
      // The fade multiplies the natural decay, and max holds the gain at 0 in the spare 0.05 s
      // after the release instead of letting it go negative.
      if (t > dur) env *= std::max(0.0, 1 - (t - dur) / release);
      out[i] += static_cast<float>(vel * p.amp * env * std::sin(w * i));
    }
  }
  return out;
}

}  // namespace

Mono EPiano(double freq, double dur, double vel) {
  double release = 0.25;
  Mono out(Samples(dur + release + 0.05));
  double wc = kTau * freq / kRate;
  double wt = kTau * freq * 14.0 / kRate;
  // Low notes ring longer: 220 Hz gives 3.2 s, 440 Hz gives 1.6 s, and from 880 Hz up the clamp
  // holds it at 0.8 s.
  double tau = 1.6 * std::clamp(440.0 / freq, 0.5, 2.0);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The depth of phase modulation starts higher on harder hits and settles towards 0.25, so a
    // note begins bright and mellows. At vel 0.5 it starts at 1.05.
    double index = 0.25 + 1.6 * vel * std::exp(-t / 0.35);
    double mod = std::sin(wc * i) * index;
    double tine = 0.18 * vel * std::exp(-t / 0.03) * std::sin(wt * i);
    double env = std::exp(-t / tau) * std::min(1.0, t / 0.003);
    if (t > dur) env *= std::max(0.0, 1 - (t - dur) / release);
    out[i] = static_cast<float>(vel * env * (std::sin(wc * i + mod) + tine));
  }
  return out;
}

Mono Marimba(double freq, double dur, double vel) {
  return Partials(freq, dur, vel, {{1, 1, 0.55}, {3.93, 0.35, 0.12}, {9.3, 0.12, 0.035}}, 0.002, 0.12);
}

Mono Kalimba(double freq, double dur, double vel) {
  return Partials(freq, dur, vel, {{1, 1, 1.1}, {5.9, 0.22, 0.09}, {12.4, 0.08, 0.03}, {2.0, 0.08, 0.4}}, 0.002, 0.2);
}

Mono Celesta(double freq, double dur, double vel) {
  return Partials(freq, dur, vel, {{1, 1, 0.9}, {4.0, 0.25, 0.2}, {10.1, 0.08, 0.05}}, 0.002, 0.3);
}

Mono Bell(double freq, double dur, double vel, double bright) {
  // Only the partials above the fundamental are scaled by bright, so 0 leaves a plain decaying
  // sine.
  return Partials(freq, dur, vel,
                  {{1, 1, 0.5}, {2.76, 0.5 * bright, 0.25}, {5.4, 0.3 * bright, 0.12}, {8.93, 0.15 * bright, 0.06}},
                  0.001, 0.1);
}

// A burst of filtered noise circulates in a delay line one period long, and averaging neighbouring
// samples on each pass wears away the high frequencies, as in a real string. The period is a whole
// number of samples, so the pitch is rounded, more noticeably on high notes.
Mono Pluck(double freq, double dur, double vel, double brightness, uint64_t seed) {
  Noise n(seed);
  size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / freq));
  std::vector<float> line(period);
  Biquad lp(Biquad::LowPass, 800 + 5000 * brightness, 0.7);
  for (auto& s : line) s = static_cast<float>(lp.Run(n.White()));
  double release = 0.12;
  Mono out(Samples(dur + release + 0.05));
  double decay = 0.996 - 0.0004 * (freq / 440.0);
  size_t idx = 0;
  float prev = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float cur = line[idx];
    float next = static_cast<float>(decay * 0.5 * (cur + prev));
    prev = cur;
    line[idx] = next;
    idx = (idx + 1) % period;
    double t = static_cast<double>(i) / kRate;
    double env = t > dur ? std::max(0.0, 1 - (t - dur) / release) : 1.0;
    out[i] = static_cast<float>(cur * vel * env * 1.4);
  }
  return out;
}

Mono Flute(double freq, double dur, double vel, uint64_t seed) {
  Noise n(seed);
  double release = 0.16;
  Mono out(Samples(dur + release + 0.05));
  Biquad breath(Biquad::BandPass, freq * 2, 2.0);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double vib = 1 + 0.004 * std::sin(kTau * 5.2 * t) * std::min(1.0, std::max(0.0, (t - 0.18) / 0.3));
    // Phase is accumulated because the vibrato changes the frequency; taking the sine of frequency
    // times t would make the pitch swing wider as t grows.
    phase += kTau * freq * vib / kRate;
    double env = Adsr(t, 0.07, 0.2, 0.82, dur, release);
    double tone = std::sin(phase) + 0.22 * std::sin(2 * phase + 0.3) + 0.07 * std::sin(3 * phase);
    double air = breath.Run(n.White()) * 0.35 * (0.4 + 0.6 * std::exp(-t / 0.08));
    out[i] = static_cast<float>(vel * env * (tone + air));
  }
  return out;
}

Mono Pad(const std::vector<double>& freqs, double dur, double vel, uint64_t seed) {
  Noise n(seed);
  double release = 1.4;
  Mono out(Samples(dur + release + 0.05));
  Biquad lp1(Biquad::LowPass, 1400, 0.6), lp2(Biquad::LowPass, 1400, 0.6);
  std::vector<double> phases;
  std::vector<double> steps;
  for (double f : freqs) {
    for (double cents : {-7.0, 0.0, 6.0}) {
      // Phases count cycles from 0 to 1. Random starts keep the saws from jumping together in one
      // loud edge.
      phases.push_back(n.Uniform(0, 1));
      steps.push_back(f * std::pow(2, cents / 1200) / kRate);
    }
  }
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double s = 0;
    for (size_t k = 0; k < phases.size(); ++k) {
      phases[k] += steps[k];
      if (phases[k] >= 1) phases[k] -= 1;
      s += 2 * phases[k] - 1;
    }
    // Dividing by the root of the oscillator count keeps loudness about even across chord sizes:
    // four notes make 12 saws, divided by about 3.46. freqs must not be empty, or this is 0 / 0.
    s /= std::sqrt(static_cast<double>(phases.size()));
    double env = Adsr(t, 0.9, 0.5, 0.85, dur, release);
    out[i] = static_cast<float>(vel * env * lp2.Run(lp1.Run(s)) * 0.5);
  }
  return out;
}

Mono Bass(double freq, double dur, double vel) {
  double release = 0.1;
  Mono out(Samples(dur + release + 0.05));
  double w = kTau * freq / kRate;
  Biquad lp(Biquad::LowPass, 900, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::exp(-t / 0.9) * std::min(1.0, t / 0.006);
    if (t > dur) env *= std::max(0.0, 1 - (t - dur) / release);
    double tone = std::sin(w * i) + 0.35 * std::sin(2 * w * i) * std::exp(-t / 0.15) + 0.12 * std::sin(3 * w * i);
    out[i] = static_cast<float>(vel * env * lp.Run(tone));
  }
  return out;
}

Mono Kick(double vel) {
  Mono out(Samples(0.35));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops from 120 Hz towards 45 Hz within the first tenth of a second, which gives
    // the hit its thump.
    double f = 45 + 75 * std::exp(-t / 0.035);
    phase += kTau * f / kRate;
    double env = std::exp(-t / 0.11) * std::min(1.0, t / 0.002);
    out[i] = static_cast<float>(vel * env * std::sin(phase));
  }
  return out;
}

Mono Brush(double vel, uint64_t seed) {
  Noise n(seed);
  Mono out(Samples(0.3));
  Biquad bp(Biquad::BandPass, 2800, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::exp(-t / 0.09) * std::min(1.0, t / 0.008);
    out[i] = static_cast<float>(vel * env * bp.Run(n.White()));
  }
  return out;
}

Mono Rim(double vel, uint64_t seed) {
  Noise n(seed);
  Mono out(Samples(0.12));
  Biquad bp(Biquad::BandPass, 1900, 3);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // There is no attack ramp here, unlike the brush and the shaker, so the hit starts as a sharp
    // click.
    double env = std::exp(-t / 0.018);
    out[i] = static_cast<float>(vel * env * (bp.Run(n.White()) * 1.5 + 0.5 * std::sin(kTau * 820 * t)));
  }
  return out;
}

Mono Shaker(double vel, uint64_t seed) {
  Noise n(seed);
  Mono out(Samples(0.12));
  Biquad hp(Biquad::HighPass, 6500, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::exp(-t / 0.035) * std::min(1.0, t / 0.012);
    out[i] = static_cast<float>(vel * env * hp.Run(n.White()));
  }
  return out;
}

}  // namespace snd
