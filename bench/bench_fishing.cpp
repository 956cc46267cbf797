// The fishing screen in the whole game: the starting garden booted headless
// in a fresh data folder, the fishing screen opened from the garden, and 30
// bobbers cast (the bobber skill's row is raised to 30 for the run).
//
// BM_FishingLogic: one frame of game logic (Scene::Step, headless, no
//   drawing): 0 = the garden with the fishing screen closed, for comparison;
//   30 = 30 bobbers floating with their gauges filling; 31 = the same 30
//   bitten and rocking under their bubbles.
// BM_FishingDrawFrame: drawing one frame with the software renderer at
//   540 x 1170 and 1080 x 2340 (SDL's offscreen video driver), in window
//   copies (see OffscreenBackend.h): 0 = the garden at the view the fishing
//   screen opens at (camera size 19), 30 = the fishing screen with 30
//   floating bobbers over it.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "BootedGame.h"
#include "Median.h"
#include "OffscreenBackend.h"
#include "fishing/Bobber.h"
#include "fishing/FishingManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "startup/CSVLoader.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = BootedGame::kFrame;
constexpr int kBobbers = 30;

// The booted game; with bobbers, the fishing screen open and that many cast.
class FishingGarden : public BootedGame {
 public:
  FishingGarden(int bobbers, bool bitten) : BootedGame("fishing") {
    // A new player's skills are at level 1: that row carries the run.
    Table_Fishing& row = CSVLoader::dTableFishing.At(1);
    row.BobberMax = kBobbers;
    row.SpeedValue = bitten ? 1.0f : 3600.0f;
    if (bobbers == 0) {
      UIManager::instance->FishingOpen();
      Run(0.5f);
      UIManager::instance->FishingClose();
    } else {
      UIManager::instance->FishingOpen();
      for (int i = 0; i < bobbers; ++i) FishingManager::instance->CreateBobber();
    }
    Run(bitten ? 2.0f : 1.0f);
  }
  static int Bitten() {
    int n = 0;
    for (Bobber* b : FishingManager::instance->bobbersObj->GetComponentsInChildren<Bobber>())
      n += b->state == Bobber::kBitten;
    return n;
  }
};

void BM_FishingLogic(benchmark::State& state) {
  int bobbers = std::min(int(state.range(0)), kBobbers);
  FishingGarden garden(bobbers, state.range(0) > kBobbers);
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Scene::Current().Step(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["online"] = FishingManager::instance->onlineBobbers;
  state.counters["bitten"] = FishingGarden::Bitten();
}
// 240 frames: 6 s of game time.
BENCHMARK(BM_FishingLogic)->Arg(0)->Arg(30)->Arg(31)->Iterations(240)->Unit(benchmark::kMillisecond);

void BM_FishingDrawFrame(benchmark::State& state) {
  int width = int(state.range(1));
  auto backend = OffscreenBackend(state, width);
  if (!backend) return;
  FishingGarden garden(int(state.range(0)), false);
  if (state.range(0) == 0) {
    // The garden as the fishing screen leaves it: fully zoomed out.
    UIManager::instance->FishingOpen();
    UIManager::instance->FishingClose();
    Camera* camera = Camera::main;
    camera->orthographicSize = 19.0f;
  }
  // Every picture's texture is made the first time it is drawn.
  for (int i = 0; i < 80; ++i) {
    Scene::Current().Step(kFrame);
    backend->DrawFrame();
  }
  if (const char* shot = std::getenv("PURRVALE_BENCH_SCREENSHOT")) backend->SaveScreenshot(shot);
  std::vector<double> ms;
  for (auto _ : state) {
    Scene::Current().Step(kFrame);
    ms.push_back(Millis([&] { backend->DrawFrame(); }));
  }
  ReportFrames(state, *backend, width, ms);
}
// Bobbers, window width.
BENCHMARK(BM_FishingDrawFrame)
    ->Args({0, 540})
    ->Args({30, 540})
    ->Args({0, 1080})
    ->Args({30, 1080})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
