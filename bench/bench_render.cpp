// Drawing one frame of a scene like the full starting garden with the
// software renderer at 540 x 1170 (SDL's offscreen video driver).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "GardenLikeScene.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct Setup {
  std::unique_ptr<SdlBackend> backend;
  std::string error;
  int made = 0;
  Setup() {
    // PURRVALE_BENCH_WINDOW=1 draws in a real window instead (the accelerated renderer, if any).
    bool window = std::getenv("PURRVALE_BENCH_WINDOW") != nullptr;
    if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    backend = SdlBackend::Create(540, 1170, !window, error);
    if (!backend) return;
    Scene::Current().Clear();
    made = garden_like::Build();
    Scene::Current().Step(0.025f);
    for (int i = 0; i < 12; ++i) backend->DrawFrame();  // textures and texts are made once
    if (const char* shot = std::getenv("PURRVALE_BENCH_SCREENSHOT")) backend->SaveScreenshot(shot);
  }
};

Setup& Garden() {
  static Setup setup;
  return setup;
}

void BM_DrawGardenFrame(benchmark::State& state) {
  Setup& s = Garden();
  if (!s.backend) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    s.backend->DrawFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["pictures"] = s.made;
  state.SetLabel(s.backend->RendererName());
}
BENCHMARK(BM_DrawGardenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
