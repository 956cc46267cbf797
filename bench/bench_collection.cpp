// The collection with everything owned: 32 cats, 11 buildings and 51
// decorations. Times opening the pages on the cat tab (the open and its
// first frame of logic; and with that frame drawn), and a full interface
// refresh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BootedGame.h"
#include "OffscreenBackend.h"
#include "economy/DataManager.h"
#include "platform/core/Scene.h"
#include "startup/CSVLoader.h"
#include "ui/UIManager.h"
#include "Median.h"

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
  }
};


template <class F>
double Millis(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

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

}  // namespace

BENCHMARK_MAIN();
