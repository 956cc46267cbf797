// The frame loop's own cost: many live components, many waiting routines.
#include <benchmark/benchmark.h>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"

namespace {

// Times the frame step over many components with empty updates and over many suspended coroutines,
// then the killing of one object's tweens among many. The benchmarks share the current scene, so
// each clears it before building its own objects and again after its timed loop.
class Idle : public Behaviour<Idle> {
 public:
  void Update() override {}
};

class Waiter : public Behaviour<Waiter> {
 public:
  int ticks = 0;
  Routine EveryFrame() {
    // Never returns, so the routine stays alive for the whole run; the co_await is the only point
    // where it gives control back.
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
  // Runs one step untimed, so work done only on the first frame stays out of the figures.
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

// Killing one object's tweens while many others run, as a cat's walk does
// at every step.
void BM_TweenKillAmongManyRunning(benchmark::State& state) {
  Scene& scene = Scene::Current();
  scene.Clear();
  const int count = int(state.range(0));
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; ++i) objects.push_back(GameObject::Create("moving"));
  auto startAll = [&] {
    Tweens::Update(0.0f, 0.0f);  // lets the killed ones go
    for (GameObject* o : objects) Tweens::Move(o->transform, {1.0f, 1.0f, 0.0f}, 1000.0f);
  };
  startAll();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Tweens::Kill(&objects[next]->transform, false));
    // With 1000 objects, kills 1 to 1000 each hit a different transform; then next returns to 0
    // and the tweens are started again with the clock paused.
    if (++next == objects.size()) {
      state.PauseTiming();
      next = 0;
      startAll();
      state.ResumeTiming();
    }
  }
  state.counters["tweens"] = count;
  scene.Clear();
}
// The argument must be at least 1, because the loop reads objects[next] before it compares next
// with the size.
BENCHMARK(BM_TweenKillAmongManyRunning)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
