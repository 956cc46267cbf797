// Reading the nine shipped game tables at start: target at most 2 ms.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "startup/CSVLoader.h"
#include "startup/CsvReader.h"

namespace {

// The whole of step 1 of the start: files read from disk, parsed, indexed.
void BM_LoadAllGameData(benchmark::State& state) {
  Log::SetStderr(false);
  CSVLoader loader;
  for (auto _ : state) {
    loader.LoadAllGameData();
    benchmark::DoNotOptimize(CSVLoader::dLanguageEnData.size());
  }
  state.counters["cats"] = double(CSVLoader::dCatData.size());
  state.counters["texts"] = double(CSVLoader::dLanguageKrData.size());
  Log::SetStderr(true);
}
BENCHMARK(BM_LoadAllGameData)->Unit(benchmark::kMicrosecond);

// Parsing alone, on the largest table (the Korean texts).
void BM_ReadKoreanTexts(benchmark::State& state) {
  std::ifstream in(std::filesystem::path(PURRVALE_ASSET_DIR) / "CsvFiles" / "CatData_LanguageKr.csv", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string csv = text.str();
  for (auto _ : state) {
    auto rows = ReadCSV<LanguageData>(csv, "CsvFiles/CatData_LanguageKr");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
}
BENCHMARK(BM_ReadKoreanTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
