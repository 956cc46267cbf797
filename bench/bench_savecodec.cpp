// Writing and reading a save file: the 65 starting decorations of the garden
// (the largest file a new player writes), encoded as save file text, the
// writing against the figure Mono gives for the same records.
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

#include "Median.h"
#include "economy/SaveCodec.h"

namespace {

struct Decoration {
  int objectid;
  float posX, posY;
};

// The starting garden's decorations, install ids 0 to 64 in order.
const Decoration kStartingDecorations[] = {
    {3101001, -17.4f, -12.5f}, {3101001, -18.4f, -9.8f},  {3101001, -18.4f, -13.1f}, {3101001, -18.4f, -12},
    {3101001, -18.4f, -10.9f}, {3101001, -17.4f, -10.4f}, {3101002, -5.1f, 6.9f},    {3101002, 11.3f, -9.3f},
    {3101002, -4.1f, 7.5f},    {3101002, 2, 8.5f},        {3101003, 10.2f, 5.3f},    {3101003, 11.3f, 5.8f},
    {3101003, 12.3f, 5.3f},    {3101003, 11.3f, 4.8f},    {3101003, 9.2f, 4.8f},     {3101004, -7.2f, 4.8f},
    {3101004, -6.1f, 4.2f},    {3101004, -5.1f, 3.7f},    {3101004, -4.1f, 3.1f},    {3101004, -5.1f, 2.6f},
    {3201001, -7.2f, -1.7f},   {3201004, -6.1f, 9.6f},    {3201004, 4.1f, -1.2f},    {3201006, 5.1f, -8.2f},
    {3201006, 10.2f, 7.5f},    {3201006, -14.3f, 10.7f},  {3201007, -15.4f, -8.2f},  {3201007, -8.2f, 6.4f},
    {3201008, 4.1f, 10.7f},    {3202001, 4.1f, 4.2f},     {3202001, 7.2f, -10.4f},   {3202003, 1, -11.4f},
    {3202003, 2, -8.7f},       {3202003, -13.3f, -7.1f},  {3202005, -16.4f, 3.1f},   {3202005, -4.1f, 5.3f},
    {3203001, -8.2f, -1.2f},   {3203001, -3.1f, -13.6f},  {3203001, -2, 2.1f},       {3203001, -11.3f, 2.6f},
    {3203002, -12.3f, 8.5f},   {3203002, 14.3f, 4.2f},    {3203002, -7.2f, -11.4f},  {3204001, -1, 11.2f},
    {3204002, 9.2f, -3.9f},    {3204002, 15.4f, -10.4f},  {3204002, 1, 10.2f},       {3205001, -13.3f, 3.7f},
    {3205001, 12.3f, 1},       {3205004, -8.2f, -5.5f},   {3205004, 13.3f, -10.4f},  {3206001, -17.4f, 6.9f},
    {3206001, 2, 11.8f},       {3206001, -10.2f, -13.1f}, {3206002, 1, 3.7f},        {3206003, -8.2f, 3.1f},
    {3303001, -17.4f, -11.4f}, {3303001, -12.3f, -14.1f}, {3303001, -15.4f, -12.5f}, {3303001, -16.4f, -12},
    {3303001, 9.2f, 8},        {3303001, 8.2f, 7.5f},     {3303001, 7.2f, 6.9f},     {3303001, 6.1f, 6.4f},
    {3307002, 8.2f, 6.4f},
};

// Stops the build when a row is added or removed without updating the count, which keeps the ids
// at 0 to 64 and the results comparable between runs.
static_assert(std::size(kStartingDecorations) == 65);

// Builds the list in table order. The running id is passed both as the first argument of Insert
// and as the record's own first argument, so the two always agree: the third row, at -18.4, -13.1,
// gets id 2. The list turns into a SaveRoot on return.
SaveRoot StartingInstallList() {
  DotNetList<UserInstalledObjectData> list;
  int id = 0;
  for (const auto& d : kStartingDecorations) {
    list.Insert(id, std::make_shared<UserInstalledObjectData>(id, d.objectid, true, d.posX, d.posY));
    ++id;
  }
  return list;
}

// The same records written by Mono's BinaryFormatter (6.8, Debian's) into a
// MemoryStream and its whole buffer turned into Base64 with
// Convert.ToBase64String: bench/mono/SaveCodecMono.cs, run once on this
// machine type on one core (taskset), the median of 31 rounds of 1000
// encodes after 3000 to warm up. Its text is byte for byte the game's.
constexpr double kMonoEncodeMicroseconds = 147.07;

// Median of single encodes (stream and Base64 text), and how many times
// faster than Mono's figure above.
void BM_EncodeStartingInstallList(benchmark::State& state) {
  SaveRoot root = StartingInstallList();
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::string text = EncodeSaveFile(root);
    benchmark::DoNotOptimize(text);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = Median(us);
  state.counters["mono_us"] = kMonoEncodeMicroseconds;
  state.counters["times_mono"] = kMonoEncodeMicroseconds / Median(us);
}
BENCHMARK(BM_EncodeStartingInstallList)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_DecodeStartingInstallList(benchmark::State& state) {
  // The input comes from the encoder itself, made once outside the timed loop, so a change to the
  // format changes what both benchmarks work on.
  std::string text = EncodeSaveFile(StartingInstallList());
  for (auto _ : state) {
    // A new result is made and destroyed in each iteration, so the time covers building the
    // decoded objects and freeing them again.
    DecodeResult read = DecodeSaveFile(text);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_DecodeStartingInstallList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
