// Peak memory of the game's pictures: every sprite of the resources in the
// catalogue, then every one of them also made into a texture by the
// software renderer at the size a 540 x 1170 window draws it (garden
// pictures at the closest zoom, interface pictures at their layout size).
//
// BM_HourOfPlay: the peak resident memory of the game itself over an hour
// of headless play at 540 x 1170 or 1080 x 2340 (the argument is the width;
// drawn offscreen by the software renderer) in a garden of 32 cats with fish for every draw: bench/
// hour-of-play.txt, one minute of taps, pans, zooms, a cast at the lake, a
// ten-cat draw, the collection and a care request's mini-game, played sixty
// times over.
#include <fcntl.h>
#include <spawn.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "OffscreenBackend.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

#ifndef PURRVALE_SAVE_TOOL
#define PURRVALE_SAVE_TOOL "purrvale-save"
#endif

extern char** environ;

namespace {

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

bool IsInterface(const std::string& path) {
  for (const char* p :
       {"Sprites/UI/", "Sprites/CatIcons/", "Sprites/BuildingIcons/", "Sprites/ObjectIcons/", "Sprites/Items/"})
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

// Runs a program to its end, its output added to the file out; its peak
// resident set in megabytes, or -1 when it could not run or failed.
double RunForPeak(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(usage.ru_maxrss) / 1024.0;
}

// A script's screen points (the numbers of tap, press, release, drag and
// stroke) times scale.
std::string Scaled(const std::string& text, float scale) {
  std::istringstream lines(text);
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    bool points = verb == "tap" || verb == "press" || verb == "release" || verb == "drag" || verb == "stroke";
    if (!points || line.find('@') != std::string::npos) {
      out << line << "\n";
      continue;
    }
    std::vector<std::string> numbers;
    for (std::string w; words >> w;) numbers.push_back(w);
    out << verb;
    // drag and stroke end with their seconds.
    size_t count = verb == "drag" || verb == "stroke" ? numbers.size() - 1 : numbers.size();
    for (size_t i = 0; i < numbers.size(); ++i)
      out << " " << (i < count ? std::to_string(int(std::lround(std::stof(numbers[i]) * scale))) : numbers[i]);
    out << "\n";
  }
  return out.str();
}

void BM_HourOfPlay(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path bench = fs::path(__FILE__).parent_path(), root = bench.parent_path();
  const fs::path dir = fs::temp_directory_path() / ("purrvale-hour-" + std::to_string(::getpid()));
  const fs::path data = dir / "data";
  const std::string game = PURRVALE_GAME_BINARY, save = PURRVALE_SAVE_TOOL, log = (dir / "run.log").string();
  const std::string clock = "2026-12-23 10:00:00";
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(data);
    // A first start writes the files; then 32 cats, fish for every draw and the guide over.
    bool ready =
        RunForPeak({game, "--headless", "--frames", "3", "--data-dir", data.string(), "--seed", "7", "--clock", clock},
                   log) > 0;
    ready = ready && RunForPeak({save, "encode", (root / "tests/fixtures/play/all_cats.json").string(),
                                 (data / "UDataCat.bin").string()},
                                log) > 0;
    ready = ready && RunForPeak({save, "encode", (root / "tests/fixtures/play/tutorial_done.json").string(),
                                 (data / "UDataTutorial.bin").string()},
                                log) > 0;
    const std::string items = (dir / "items.json").string();
    ready = ready && RunForPeak({save, "dump", (data / "UDataItem.bin").string()}, items) > 0;
    if (ready) {
      std::ifstream in(items);
      std::stringstream text;
      text << in.rdbuf();
      std::string json = text.str();
      const std::string fish = "{\"id\": 0, \"value\": 900}";
      size_t at = json.find(fish);
      ready = at != std::string::npos;
      if (ready) json.replace(at, fish.size(), "{\"id\": 0, \"value\": 1000000000}");
      std::ofstream(items, std::ios::trunc) << json;
      fs::remove(data / "UDataItem.bin");
      ready = ready && RunForPeak({save, "encode", items, (data / "UDataItem.bin").string()}, log) > 0;
      fs::remove(data / "UDataItem.bin.bak");
    }
    if (!ready) {
      state.SkipWithError(("could not prepare the garden; see " + log).c_str());
      return;
    }
    std::ifstream round(bench / "hour-of-play.txt");
    std::stringstream minute;
    minute << round.rdbuf();
    auto t0 = std::chrono::steady_clock::now();
    const int width = int(state.range(0));
    const std::string size = std::to_string(width) + "x" + std::to_string(width * 13 / 6);
    // The round's points are of the 1080 x 2340 layout.
    const float scale = float(width) / 1080.0f;
    std::ofstream script(dir / "hour.txt");
    for (int i = 0; i < 60; ++i) script << Scaled(minute.str(), scale);
    script.close();
    double peak = RunForPeak({game, "--headless", "--size", size, "--script", (dir / "hour.txt").string(), "--data-dir",
                              data.string(), "--seed", "7", "--clock", clock},
                             log);
    if (peak < 0) {
      state.SkipWithError(("the hour of play stopped; see " + log).c_str());
      return;
    }
    state.counters["peak_MB"] = peak;
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
}
BENCHMARK(BM_HourOfPlay)->Arg(540)->Arg(1080)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
