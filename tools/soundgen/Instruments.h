#pragma once

// Synthesised instruments: each returns one note as a mono signal, with the
// release tail included.

#include <vector>

#include "Dsp.h"

namespace snd {

using Mono = std::vector<float>;

Mono EPiano(double freq, double dur, double vel);
Mono Marimba(double freq, double dur, double vel);
Mono Kalimba(double freq, double dur, double vel);
Mono Celesta(double freq, double dur, double vel);
Mono Pluck(double freq, double dur, double vel, double brightness, uint64_t seed);
Mono Flute(double freq, double dur, double vel, uint64_t seed);
Mono Pad(const std::vector<double>& freqs, double dur, double vel, uint64_t seed);
Mono Bass(double freq, double dur, double vel);

Mono Kick(double vel);
Mono Brush(double vel, uint64_t seed);
Mono Rim(double vel, uint64_t seed);
Mono Shaker(double vel, uint64_t seed);

// A bell-like tone with inharmonic partials (coins, chimes).
Mono Bell(double freq, double dur, double vel, double brightness);

inline size_t Samples(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

}  // namespace snd
