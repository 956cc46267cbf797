// The physics step and pointer point tests on a garden-sized scene: the
// footprint cells of buildings and decorations, grass tufts and cats with
// their target markers.
#include <benchmark/benchmark.h>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

struct Counts {
  int cells = 0, triggers = 0;
};

Counts MakeGarden() {
  Scene::Current().Clear();
  Counts n;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-17.0f, 14.0f), y(-13.0f, 10.0f);
  // Thirty-four pieces with solid footprints of two to nine cells.
  for (int p = 0; p < 34; ++p) {
    GameObject* root = GameObject::Create("piece");
    root->transform.localPosition = {x(rng), y(rng), 0};
    root->AddComponent<Rigidbody2D>();
    GameObject* blocks = GameObject::Create("blocks", root);
    int sx = 1 + int(rng() % 3), sy = 2 + int(rng() % 2);
    for (int i = 0; i < sx; ++i)
      for (int j = 0; j < sy; ++j) {
        GameObject* cell = GameObject::Create("cell", blocks);
        cell->tag = "Block";
        cell->transform.localPosition = {(j - i) * 1.024f, (j + i) * 0.54f, 0};
        auto* col = cell->AddComponent<CapsuleCollider2D>();
        col->direction = CapsuleDirection2D::Horizontal;
        col->size = {2.0f, 1.0f};
        ++n.cells;
      }
  }
  // A hundred triggers: grass tufts, cats and their target markers.
  for (int g = 0; g < 100; ++g) {
    GameObject* go = GameObject::Create("trigger");
    go->transform.localPosition = {x(rng), y(rng), 0};
    go->AddComponent<CircleCollider2D>()->isTrigger = true;
    ++n.triggers;
  }
  return n;
}

void BM_PhysicsStep(benchmark::State& state) {
  Counts n = MakeGarden();
  for (auto _ : state) Physics2D::Simulate();
  state.counters["cells"] = n.cells;
  state.counters["triggers"] = n.triggers;
  state.counters["contacts"] = double(Physics2D::ContactCount());
}

void BM_OverlapPointAll(benchmark::State& state) {
  MakeGarden();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-17.0f, 14.0f), y(-13.0f, 10.0f);
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPointAll({x(rng), y(rng)}).size());
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapPointAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
