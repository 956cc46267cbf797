// What saving costs: encoding a file, a durable write on this disk, and what
// a save costs the game thread when the writer thread does the disk work.
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <vector>

#include "economy/DataManager.h"
#include "economy/SaveCodec.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/io/FileStore.h"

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

// A frame that saves three files: encode each, hand the frame's batch over.
void BM_FrameSavingThreeFilesOnTheGameThread(benchmark::State& state) {
  Player player("frame");
  for (auto _ : state) {
    player.data->SaveItems();
    player.data->SaveCatData();
    player.data->SaveAchivementData();
    player.data->CommitSaves();
  }
}
BENCHMARK(BM_FrameSavingThreeFilesOnTheGameThread)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The real disk, counting the flushes (of files and of the folder).
class CountingDisk : public PosixFileSystem {
 public:
  bool Flush(const std::string& path, std::string& error) override {
    ++flushes;
    return PosixFileSystem::Flush(path, error);
  }
  bool FlushFolder(const std::string& folder, std::string& error) override {
    ++flushes;
    return PosixFileSystem::FlushFolder(folder, error);
  }
  long flushes = 0;
};

// Three files made durable one by one, and as one batch: the time and the
// flushes each takes.
void BM_DurableThreeFiles(benchmark::State& state) {
  const bool batch = state.range(0) != 0;
  Player player(batch ? "batch" : "onebyone");
  std::vector<FileStore::Change> changes;
  for (const std::string& path : {player.data->itemPath, player.data->catPath, player.data->achivementPath})
    changes.push_back({path, EncodeSaveFile(SaveRoot(player.data->uItemData))});
  CountingDisk disk;
  FileStore store(disk);
  std::string error, warning;
  for (auto _ : state) {
    bool ok = true;
    if (batch)
      ok = store.ReplaceAll(changes, error, warning);
    else
      for (const FileStore::Change& c : changes) ok = store.Replace(c.path, c.content, error) && ok;
    if (!ok) state.SkipWithError(error.c_str());
  }
  state.counters["flushes"] = benchmark::Counter(double(disk.flushes), benchmark::Counter::kAvgIterations);
  state.SetLabel(batch ? "one batch" : "one by one");
}
BENCHMARK(BM_DurableThreeFiles)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
