// The frame loop's own cost: many live components, many waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

class Idle : public Behaviour<Idle> {
 public:
  void Update() override {}
};

class Waiter : public Behaviour<Waiter> {
 public:
  int ticks = 0;
  Routine EveryFrame() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
  Scene& scene = Scene::Current();
  scene.Clear();
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("idle")->AddComponent<Idle>();
  scene.Step(0.025f);
  for (auto _ : state) scene.Step(0.025f);
  state.counters["components"] = count;
  scene.Clear();
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FrameWithRoutinesWaitingOneFrame(benchmark::State& state) {
  Scene& scene = Scene::Current();
  scene.Clear();
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    Waiter* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartCoroutine(w->EveryFrame());
  }
  scene.Step(0.025f);
  for (auto _ : state) scene.Step(0.025f);
  state.counters["routines"] = count;
  scene.Clear();
}
BENCHMARK(BM_FrameWithRoutinesWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
