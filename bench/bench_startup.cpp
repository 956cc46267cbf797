// From starting the game process to its first presented frame: a headless
// scripted run of the real binary (the software renderer drawing offscreen,
// a new player's first start), timed until the game logs that frame; with
// the copy unit of the same run (one opaque copy of a 540 x 1170 window, see
// OffscreenBackend.h) and the start in such copies.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "Median.h"
#include "OffscreenBackend.h"

#ifndef PURRVALE_GAME_BINARY
// posix_spawn does not search PATH, so this bare name is looked up in the current working
// directory. A build that keeps the binary elsewhere has to define the macro with its path.
#define PURRVALE_GAME_BINARY "purrvale"
#endif

extern char** environ;

namespace fs = std::filesystem;

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("purrvale-start-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "one-frame.txt") << "wait 0.025\n";
  std::string script = (dir / "one-frame.txt").string();
  std::vector<double> starts;
  for (auto _ : state) {
    fs::remove_all(dir / "data");
    std::string data = (dir / "data").string();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const char* argv[] = {PURRVALE_GAME_BINARY, "--headless", "--script", script.c_str(), "--data-dir",
                          data.c_str(),         "--seed",     "1",        nullptr};
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("cannot start the game");
      return;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    // Read the log until the first frame is reported.
    std::string seen;
    char buf[4096];
    double ms = -1.0;
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) {
      seen.append(buf, size_t(n));
      if (ms < 0 && seen.find("first frame presented") != std::string::npos)
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0) {
      state.SkipWithError("the game presented no frame");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    starts.push_back(ms);
  }
  fs::remove_all(dir);
  auto backend = OffscreenBackend(state);
  if (!backend) return;
  std::vector<double> copies;
  for (int i = 0; i < 200; ++i) copies.push_back(Millis([&] { backend->CopyWindowOpaque(); }));
  state.counters["median_ms"] = Median(starts);
  state.counters["copy_ms"] = Median(copies);
  state.counters["copies"] = Median(starts) / Median(copies);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
