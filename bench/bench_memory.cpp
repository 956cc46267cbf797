// Peak memory of the game's pictures: every sprite of the resources in the
// catalogue, then every one of them also made into a texture by the
// software renderer at the size a 540 x 1170 window draws it (garden
// pictures at the closest zoom, interface pictures at their layout size).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "OffscreenBackend.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

bool IsInterface(const std::string& path) {
  for (const char* p : {"Sprites/UI/", "Sprites/CatIcons/", "Sprites/BuildingIcons/", "Sprites/ObjectIcons/", "Sprites/Items/"})
    if (path.rfind(p, 0) == 0) return true;
  return false;
}

void BM_EverySpriteLoaded(benchmark::State& state) {
  auto backend = OffscreenBackend(state);
  if (!backend) return;
  double before = PeakMegabytes();
  std::vector<std::string> paths = Resources::AllSpritePaths();
  std::vector<Sprite*> sprites;
  for (auto _ : state) {
    for (const std::string& p : paths) sprites.push_back(Resources::LoadSprite(p));
  }
  double catalogue = PeakMegabytes();
  // Closest zoom: camera size 9, 1170 / 18 = 65 pixels per world unit.
  const float closest = 1170.0f / 18.0f;
  size_t made = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    Sprite* s = sprites[i];
    if (!s) continue;
    float scale = IsInterface(paths[i]) ? 0.5f : closest / s->pixelsPerUnit;
    made += backend->drawer().Upload(*s->image, scale);
  }
  SdlRenderer::Stats stats = backend->drawer().stats();
  state.counters["sprites"] = double(sprites.size());
  state.counters["textures"] = double(made);
  state.counters["texture_MB"] = double(stats.textureBytes) / (1024.0 * 1024.0);
  state.counters["start_MB"] = before;
  state.counters["catalogue_peak_MB"] = catalogue;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_EverySpriteLoaded)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
