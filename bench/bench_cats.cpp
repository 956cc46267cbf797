// Cats in the whole game: the starting garden booted headless in a fresh
// data folder, then many placed cats made from the game's cat template the
// way the field builder makes them (32 kinds, so kinds repeat).
//
// BM_CatsGameLogic: one frame of game logic (Scene::Step, headless, no
//   drawing) with 1,000 cats, measured from 6 s to 12 s after they were
//   placed: most of them are on their first walk and their first drops fall
//   in this window (the busiest stretch of a cat's life).
// BM_LeaveEditMode: closing edit mode on a decoration with 32 walking cats,
//   and the frame after it: the footprints settle, the walk grid is rebuilt
//   and every cat jumps to a new spot and sets off again.
// BM_CatsDrawFrame: drawing one frame of the garden with 300 cats at the
//   default view and fully zoomed out, with the software renderer at
//   540 x 1170 and 1080 x 2340 (SDL's offscreen video driver), which draws
//   again only the tiles of the window whose drawing changed since the last
//   frame (or, with the third argument 1, the whole window each frame).
//   With a fifth argument n, n cats well out of view ask for care first, so
//   the frame also draws n pointers at the window's edge (pointers is the
//   fewest shown in any measured frame).
//   copy_ms is the median of one opaque copy of a window-sized ARGB8888
//   layer over the whole window in the same run, and copies the frame's
//   median in such copies.
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BootedGame.h"
#include "Median.h"
#include "OffscreenBackend.h"
#include "economy/DataManager.h"
#include "field/PlayManager.h"
#include "field/cats/Cat.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "startup/CSVLoader.h"
#include "ui/EdgePointers.h"

namespace {

constexpr float kFrame = BootedGame::kFrame;

// The booted game with `count` placed cats.
class CatGarden : public BootedGame {
 public:
  explicit CatGarden(int count) : BootedGame("cats") {
    std::vector<int> kinds;
    for (const auto& [id, row] : CSVLoader::dCatData) kinds.push_back(id);
    for (int i = 0; i < count; ++i) {
      int id = kinds[size_t(i) % kinds.size()];
      if (i < int(kinds.size()))
        DataManager::instance->CreateCatData(id);
      else
        PlayManager::instance->CreateOneCat(id);
    }
  }
};

void BM_CatsGameLogic(benchmark::State& state) {
  CatGarden garden(int(state.range(0)));
  CatGarden::Run(6.0f);
  double hearts = DataManager::duItemData.At(2)->value;
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Scene::Current().Step(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["hearts"] = DataManager::duItemData.At(2)->value - hearts;
  state.counters["colliders"] = double(Physics2D::ColliderCount());
  state.counters["contacts"] = double(Physics2D::ContactCount());
}
// 240 frames: 6 s of game time.
BENCHMARK(BM_CatsGameLogic)->Arg(0)->Arg(1000)->Iterations(240)->Unit(benchmark::kMillisecond);

void BM_LeaveEditMode(benchmark::State& state) {
  CatGarden garden(int(state.range(0)));
  CatGarden::Run(4.0f);
  EditManager& edit = *EditManager::instance;
  GameObject* piece = PlayManager::instance->dObjObject.begin()->second;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    edit.SelectTarget(&piece->transform, PlayManager::instance->dObjObject.begin()->first);
    edit.HudEditMode();
    CatGarden::Run(0.25f);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    edit.Cancle();
    Scene::Current().Step(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_LeaveEditMode)->Arg(32)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_CatsDrawFrame(benchmark::State& state) {
  int width = int(state.range(3));
  auto backend = OffscreenBackend(state, width);
  if (!backend) return;
  CatGarden garden(int(state.range(0)));
  CatGarden::Run(8.0f);  // walking, and the first hearts popping up
  Camera* camera = Camera::main;
  camera->orthographicSize = float(state.range(1));
  camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
  ControlManager_Unified::instance->CorrectCameraPosition();
  // The renderer makes each picture's texture the first time it is drawn
  // (every frame of every cat, each way round): half a minute of play makes
  // the textures of what the cats do.
  for (int i = 0; i < 30 * 40; ++i) {
    Scene::Current().Step(kFrame);
    backend->DrawFrame();
  }
  // Requests from cats far to the sides: they stay out of view while measured.
  int asked = 0;
  for (const auto& [id, root] : PlayManager::instance->dObjCat) {
    if (asked >= state.range(4)) break;
    Cat* cat = root->children().front()->GetComponent<Cat>();
    if (cat && !cat->dutyOn && std::abs(cat->transform().position().x) > 13.0f) {
      cat->ActiveDuty();
      ++asked;
    }
  }
  Scene::Current().Step(kFrame);
  backend->DrawFrame();
  if (const char* shot = std::getenv("PURRVALE_BENCH_SCREENSHOT")) backend->SaveScreenshot(shot);
  bool whole = state.range(2) != 0;
  std::vector<double> ms;
  int fewest = 1 << 30;
  for (auto _ : state) {
    Scene::Current().Step(kFrame);
    if (whole) backend->drawer().ForgetWindow();
    ms.push_back(Millis([&] { backend->DrawFrame(); }));
    if (EdgePointers::instance) fewest = std::min(fewest, EdgePointers::instance->ShownCount());
  }
  ReportFrames(state, *backend, width, ms);
  if (state.range(4) > 0) state.counters["pointers"] = fewest;
}
// Cats, camera size, drawn whole, window width, requests out of view: the
// scene's default view, fully zoomed out and fully in, without cats for
// comparison, whole frames (as while the camera moves) beside the frames
// that draw what changed, and the default view with ten pointers shown;
// each at both phone sizes.
void CatsDrawRows(benchmark::internal::Benchmark* b) {
  for (int width : {540, 1080})
    for (auto [cats, size, whole, pointers] : {std::array{0, 14, 0, 0},
                                               {300, 14, 0, 0},
                                               {0, 19, 0, 0},
                                               {300, 19, 0, 0},
                                               {300, 9, 0, 0},
                                               {0, 14, 1, 0},
                                               {300, 14, 1, 0},
                                               {300, 14, 0, 10}})
      b->Args({cats, size, whole, width, pointers});
}
BENCHMARK(BM_CatsDrawFrame)->Apply(CatsDrawRows)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
