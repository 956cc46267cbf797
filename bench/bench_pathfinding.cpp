// Path searches and walk-grid rebuilds on a garden the size of the starting
// one (about x -19..16, y -15..12), with buildings and decorations standing
// on it as footprint cells.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "Median.h"
#include "field/ReferencePathSearch.h"
#include "field/grid/Grid.h"
#include "field/grid/PathFinding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"

namespace {

constexpr int kBlockLayer = 8;

struct Garden {
  Grid* grid = nullptr;
  std::vector<std::pair<Node*, Node*>> queries;
  int cells = 0;
};

// A footprint of sizeX x sizeY cells as buildings lay them out.
void Footprint(Vector2 at, int sizeX, int sizeY, int& cells) {
  GameObject* root = GameObject::Create("piece");
  root->transform.localPosition = {at.x, at.y, 0};
  GameObject* blocks = GameObject::Create("blocks", root);
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeY; ++j) {
      GameObject* cell = GameObject::Create("cell", blocks);
      cell->tag = "Block";
      cell->layer = kBlockLayer;
      cell->transform.localPosition = {(j - i) * 1.024f, (j + i) * 0.54f, 0};
      auto* col = cell->AddComponent<CapsuleCollider2D>();
      col->direction = CapsuleDirection2D::Horizontal;
      col->size = {2.0f, 1.0f};
      ++cells;
    }
}

// Ten buildings and twenty-four decorations of two or more cells, a fixed
// layout from a seed; 512 searches between random walkable cells.
Garden MakeGarden(float nodeRadius) {
  Scene::Current().Clear();
  LayerMask::SetLayerName(kBlockLayer, "Block");
  Garden g;
  std::mt19937 rng(2026);
  std::uniform_real_distribution<float> x(-15.0f, 12.0f), y(-12.0f, 8.0f);
  const std::pair<int, int> buildings[] = {{3, 3}, {3, 3}, {2, 2}, {2, 2}, {2, 2},
                                           {2, 3}, {3, 2}, {2, 2}, {1, 2}, {2, 1}};
  for (auto [sx, sy] : buildings) Footprint({x(rng), y(rng)}, sx, sy, g.cells);
  for (int i = 0; i < 24; ++i) Footprint({x(rng), y(rng)}, 1 + int(rng() % 2), 2, g.cells);

  GameObject* cats = GameObject::Create("cats");
  cats->transform.localPosition = {-1.5f, -1.5f, 0};
  g.grid = cats->AddComponent<Grid>();
  g.grid->gridWorldSize = {36, 28};
  g.grid->nodeRadius = nodeRadius;
  g.grid->OBSTACLE = LayerMask::GetMask({"Block"});
  g.grid->CreateGrid();

  std::vector<Node*> open;
  for (Node& n : g.grid->grid)
    if (n.walkable) open.push_back(&n);
  for (int i = 0; i < 512; ++i) g.queries.push_back({open[rng() % open.size()], open[rng() % open.size()]});
  return g;
}

template <class SearchFn>
size_t FindPath(SearchFn search, Grid& grid, Node& start, Node& goal) {
  if (!search(grid, start, goal)) return 0;
  return PathFinding::SimplifyPath(PathFinding::RetracePath(start, goal)).size();
}

void SetGardenCounters(benchmark::State& state, const Garden& g) {
  state.counters["nodes"] = double(g.grid->MaxSize());
  state.counters["blocked"] =
      double(std::count_if(g.grid->grid.begin(), g.grid->grid.end(), [](const Node& n) { return !n.walkable; }));
  state.counters["footprint_cells"] = double(g.cells);
}

void BM_FindPath(benchmark::State& state) {
  Garden g = MakeGarden(float(state.range(0)) / 100.0f);
  size_t i = 0;
  for (auto _ : state) {
    auto [start, goal] = g.queries[i++ % g.queries.size()];
    benchmark::DoNotOptimize(FindPath(PathFinding::Search, *g.grid, *start, *goal));
  }
  SetGardenCounters(state, g);
}

void BM_FindPathReference(benchmark::State& state) {
  Garden g = MakeGarden(float(state.range(0)) / 100.0f);
  size_t i = 0;
  for (auto _ : state) {
    auto [start, goal] = g.queries[i++ % g.queries.size()];
    benchmark::DoNotOptimize(FindPath(ReferenceSearch, *g.grid, *start, *goal));
  }
}

// Both searches on the same queries, one after the other: the median time of
// a single search for each and how many times faster the walker's is.
void BM_FindPathVersusReference(benchmark::State& state) {
  Garden g = MakeGarden(float(state.range(0)) / 100.0f);
  using Clock = std::chrono::steady_clock;
  std::vector<double> fast, plain;
  size_t i = 0;
  for (auto _ : state) {
    auto [start, goal] = g.queries[i++ % g.queries.size()];
    auto t0 = Clock::now();
    size_t a = FindPath(PathFinding::Search, *g.grid, *start, *goal);
    auto t1 = Clock::now();
    size_t b = FindPath(ReferenceSearch, *g.grid, *start, *goal);
    auto t2 = Clock::now();
    if (a != b) state.SkipWithError("the two searches disagree");
    fast.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  double f = Median(fast), p = Median(plain);
  state.counters["median_us"] = f;
  state.counters["reference_median_us"] = p;
  state.counters["speedup"] = f > 0 ? p / f : 0;
}

void BM_CreateGrid(benchmark::State& state) {
  Garden g = MakeGarden(float(state.range(0)) / 100.0f);
  for (auto _ : state) {
    g.grid->CreateGrid();
    benchmark::DoNotOptimize(g.grid->grid.data());
  }
  SetGardenCounters(state, g);
}

// The argument is the node radius in hundredths: 50 is the garden's cells of
// one unit, 25 a finer grid for comparison.
BENCHMARK(BM_FindPath)->Arg(50)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathReference)->Arg(50)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathVersusReference)->Arg(50)->Arg(25)->Unit(benchmark::kMicrosecond)->Iterations(2048);
BENCHMARK(BM_CreateGrid)->Arg(50)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
