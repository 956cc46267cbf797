// What saving costs: encoding a file, a durable write on this disk, and what
// a save costs the game thread when the writer thread does the disk work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "economy/DataManager.h"
#include "economy/SaveCodec.h"
#include "platform/io/FileStore.h"
#include "platform/io/Log.h"
#include "platform/core/WallClock.h"

namespace fs = std::filesystem;

namespace {

// A new player's data in a folder of its own.
struct Player {
  fs::path folder;
  std::unique_ptr<DataManager> data = std::make_unique<DataManager>();

  explicit Player(const char* name) {
    folder = fs::temp_directory_path() / ("purrvale-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Log::SetStderr(false);
    WallClock::SetFake(*WallClock::Parse("2025-12-17 19:33:20"));
    data->BuildFilePaths(folder.string());
    data->LoadAllUserData();
    data->FlushSaves();
  }
  ~Player() {
    data.reset();  // writes what waits
    fs::remove_all(folder);
    WallClock::UseSystem();
  }
};

void BM_EncodeInstallFile(benchmark::State& state) {
  Player player("encode");
  const DotNetList<UserInstalledObjectData>& install = player.data->uInstallObjectData;
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSaveFile(SaveRoot(install)));
  state.SetLabel(std::to_string(install.size()) + " records");
}
BENCHMARK(BM_EncodeInstallFile)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Temporary file, flush, backup, rename, folder flush: what the writer thread does.
void BM_DurableWriteOfTheItemFile(benchmark::State& state) {
  Player player("durable");
  const std::string text = EncodeSaveFile(SaveRoot(player.data->uItemData));
  FileStore store;
  std::string error;
  for (auto _ : state) {
    if (!store.Replace(player.data->itemPath, text, error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_DurableWriteOfTheItemFile)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The game thread's part of SaveItems: encode, hand over, rebuild the dictionary.
void BM_SaveItemsOnTheGameThread(benchmark::State& state) {
  Player player("save");
  for (auto _ : state) player.data->SaveItems();
}
BENCHMARK(BM_SaveItemsOnTheGameThread)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A gold tap: the item file and the lifetime totals are both saved.
void BM_GoldTapOnTheGameThread(benchmark::State& state) {
  Player player("tap");
  for (auto _ : state) player.data->AddItemValue(1, 1);
}
BENCHMARK(BM_GoldTapOnTheGameThread)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_SaveInstallOnTheGameThread(benchmark::State& state) {
  Player player("install");
  for (auto _ : state) player.data->SaveInstallData();
}
BENCHMARK(BM_SaveInstallOnTheGameThread)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
