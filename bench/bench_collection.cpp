// The collection with everything owned: 32 cats, 11 buildings and 51
// decorations. Times opening the pages on the cat tab (the open and its
// first frame of logic; and with that frame drawn), a full interface
// refresh, and frames of the open page and of the ten-cat reveal drawn by
// the software renderer at both phone sizes, in window copies (see
// OffscreenBackend.h).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

#include "BootedGame.h"
#include "Median.h"
#include "OffscreenBackend.h"
#include "draw/GachaAnim.h"
#include "economy/DataManager.h"
#include "platform/core/Scene.h"
#include "platform/render/RectTransform.h"
#include "startup/CSVLoader.h"
#include "ui/ScrollList.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = BootedGame::kFrame;

// The booted game of a player who owns every entry of the tables.
class FullCollection : public BootedGame {
 public:
  FullCollection() : BootedGame("collection") {
    DataManager& data = *DataManager::instance;
    for (const auto& [id, cat] : CSVLoader::dCatData) data.CreateCatData(id);
    for (const auto& [id, building] : CSVLoader::dBuildingData)
      if (!DataManager::duBuildingData.ContainsKey(id)) data.CreateBuildingData(id);
    for (const auto& [id, object] : CSVLoader::dObjectData)
      if (!DataManager::duObjectData.ContainsKey(id)) data.CreateObjectData(id);
    UIManager::instance->RefreshAllUI();
    UIManager::instance->RefreshObjectUI();
    for (int i = 0; i < 40; ++i) Scene::Current().Step(kFrame);
    // The review prompt that the seventh cat brought: closed, as a player would.
    if (GameObject* prompt = UIManager::instance->uiPop) prompt->SetActive(false);
  }
};

void BM_OpenCollection(benchmark::State& state) {
  FullCollection game;
  UIManager& ui = *UIManager::instance;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    ui.PageClose();
    ui.ClosePopup();
    Scene::Current().Step(kFrame);
    state.ResumeTiming();
    ms.push_back(Millis([&] {
      ui.PageOpen();
      ui.BtnPageTab(0);
      Scene::Current().Step(kFrame);
    }));
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["rows"] = double(ui.dCreatedCatUI.size() + ui.dBuildingUI.size() + ui.dObjectUI.size());
}
BENCHMARK(BM_OpenCollection)->Iterations(200)->Unit(benchmark::kMillisecond);

// The same open with its first frame drawn by the software renderer, once
// every picture of the page has its texture.
void BM_OpenCollectionDrawn(benchmark::State& state) {
  auto backend = OffscreenBackend(state);
  if (!backend) return;
  FullCollection game;
  UIManager& ui = *UIManager::instance;
  for (int i = 0; i < 3; ++i) {
    ui.PageOpen();
    ui.BtnPageTab(0);
    Scene::Current().Step(kFrame);
    backend->DrawFrame();
    ui.PageClose();
    ui.ClosePopup();
  }
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    ui.PageClose();
    ui.ClosePopup();
    Scene::Current().Step(kFrame);
    state.ResumeTiming();
    ms.push_back(Millis([&] {
      ui.PageOpen();
      ui.BtnPageTab(0);
      Scene::Current().Step(kFrame);
      backend->DrawFrame();
    }));
  }
  state.counters["median_ms"] = Median(ms);
  state.SetLabel(backend->RendererName());
}
BENCHMARK(BM_OpenCollectionDrawn)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_RefreshAllUI(benchmark::State& state) {
  FullCollection game;
  UIManager& ui = *UIManager::instance;
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(Millis([&] { ui.RefreshAllUI(); }));
  state.counters["median_ms"] = Median(ms);
  state.counters["owned_cats"] = double(DataManager::instance->uCatData.size());
}
BENCHMARK(BM_RefreshAllUI)->Iterations(200)->Unit(benchmark::kMillisecond);

// Frames of the open cat tab scrolled a third of the way down: 0 = still,
// 1 = moving (the offset set each frame, as a drag does).
void BM_CollectionDrawFrame(benchmark::State& state) {
  int width = int(state.range(1));
  auto backend = OffscreenBackend(state, width);
  if (!backend) return;
  FullCollection game;
  UIManager& ui = *UIManager::instance;
  ui.PageOpen();
  ui.BtnPageTab(0);
  ScrollList* list = ui.uiParentNotOwnCat->parent()->parent()->GetComponent<ScrollList>();
  for (int i = 0; i < 80; ++i) {
    Scene::Current().Step(kFrame);
    backend->DrawFrame();
  }
  list->SetOffset(list->MaxOffset() / 3.0f);
  for (int i = 0; i < 40; ++i) {
    Scene::Current().Step(kFrame);
    backend->DrawFrame();
  }
  if (const char* shot = std::getenv("PURRVALE_BENCH_SCREENSHOT")) backend->SaveScreenshot(shot);
  bool gliding = state.range(0) != 0;
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    // Back and forth over the same rows: down 8 units a frame for 20 frames, then up again.
    if (gliding) {
      int step = frame % 40 < 20 ? frame % 20 : 20 - frame % 20;
      list->SetOffset(list->MaxOffset() / 3.0f + 8.0f * float(step));
      ++frame;
    }
    Scene::Current().Step(kFrame);
    ms.push_back(Millis([&] { backend->DrawFrame(); }));
  }
  ReportFrames(state, *backend, width, ms);
}
BENCHMARK(BM_CollectionDrawFrame)
    ->Args({0, 540})
    ->Args({1, 540})
    ->Args({0, 1080})
    ->Args({1, 1080})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// Frames of a ten-cat reveal: 0 = the first cat's scene playing (its first
// 3 s, from a fresh draw each 120 frames), 1 = the board of all ten, still.
void BM_TenCatRevealDrawFrame(benchmark::State& state) {
  int width = int(state.range(1));
  auto backend = OffscreenBackend(state, width);
  if (!backend) return;
  FullCollection game;
  std::vector<int> ten;
  for (const auto& [id, cat] : CSVLoader::dCatData)
    if (ten.size() < 10) ten.push_back(id);
  GachaAnim& anim = *GachaAnim::instance;
  bool board = state.range(0) != 0;
  auto start = [&] {
    anim.GachaAnimPlay(ten);
    if (board) anim.BtnAllSkip();
  };
  // Every picture of the reveal gets its copies.
  for (int round = 0; round < 2; ++round) {
    start();
    for (int i = 0; i < 120; ++i) {
      Scene::Current().Step(kFrame);
      backend->DrawFrame();
    }
  }
  if (const char* shot = std::getenv("PURRVALE_BENCH_SCREENSHOT")) backend->SaveScreenshot(shot);
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    if (!board && frame++ % 120 == 0) start();
    Scene::Current().Step(kFrame);
    ms.push_back(Millis([&] { backend->DrawFrame(); }));
  }
  ReportFrames(state, *backend, width, ms);
}
BENCHMARK(BM_TenCatRevealDrawFrame)
    ->Args({0, 540})
    ->Args({1, 540})
    ->Args({0, 1080})
    ->Args({1, 1080})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
