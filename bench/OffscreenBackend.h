#pragma once

// The software renderer drawing a window offscreen at a phone's size (540 x
// 1170 or, with width 1080, 1080 x 2340), as the drawing benchmarks measure
// it; null, with the benchmark skipped, when SDL cannot make one. Frames are
// reported in window copies: the median of one opaque copy of a
// window-sized ARGB8888 layer over the whole window, timed in the same run.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Median.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

inline std::unique_ptr<SdlBackend> OffscreenBackend(benchmark::State& state, int width = 540) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto backend = SdlBackend::Create(width, width * 13 / 6, true, error);
  if (!backend) state.SkipWithError(error.c_str());
  return backend;
}

// Milliseconds f takes.
template <class F>
double Millis(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Reports frames that took ms: median_ms, the run's copy unit copy_ms, and
// copies, the median frame in such copies (drawn: the share of the window the
// last frame drew again); the label names the renderer and the window's width.
inline void ReportFrames(benchmark::State& state, SdlBackend& backend, int width, const std::vector<double>& ms) {
  std::vector<double> copies;
  for (int i = 0; i < 200; ++i) copies.push_back(Millis([&] { backend.CopyWindowOpaque(); }));
  state.counters["median_ms"] = Median(ms);
  state.counters["copy_ms"] = Median(copies);
  state.counters["copies"] = Median(ms) / Median(copies);
  // The share of the window the last frame drew (a software window draws what changed).
  state.counters["drawn"] = backend.drawer().stats().drawnShare;
  state.SetLabel(backend.RendererName() + " " + std::to_string(width) + "x" + std::to_string(width * 13 / 6));
}
