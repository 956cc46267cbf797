#pragma once

// The software renderer drawing a 540 x 1170 window offscreen, as the
// drawing benchmarks measure it; null, with the benchmark skipped, when SDL
// cannot make one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"

inline std::unique_ptr<SdlBackend> OffscreenBackend(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto backend = SdlBackend::Create(540, 1170, true, error);
  if (!backend) state.SkipWithError(error.c_str());
  return backend;
}
