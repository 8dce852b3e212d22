// Key-value writes as the game makes them, on the local disk, with the checkpoint thread
// running. Targets: median under 50 us; no write stalls more than 2 ms (checkpoints included),
// so the maximum is reported along with the median. The game's writes return once the value is
// queued for the storage thread (SetInt, SetString); SetIntDurable waits for each one to be
// committed in a transaction of its own, which is the cost the storage thread pays per batch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/KeyValueStore.h"

using namespace engine;

namespace {

constexpr int WRITES = 20000;
constexpr int KEYS = 20;  // the game's save holds about this many keys

// Beside the benchmark program: a build folder is on the local disk, a temp folder may be RAM.
std::filesystem::path BenchFile(const char* name) {
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  return exe.parent_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".db");
}

void RemoveSave(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

void Report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["over_2ms"] = static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 2000; }));
}

template <class Write>
void MeasureWrites(benchmark::State& state, const char* name, Write write) {
  const auto file = BenchFile(name);
  RemoveSave(file);
  std::vector<double> micros;
  micros.reserve(WRITES);
  {
    KeyValueStore store = KeyValueStore::Open(file);
    int i = 0;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      bool ok = write(store, i++);
      auto end = std::chrono::steady_clock::now();
      if (!ok) state.SkipWithError(store.lastError().c_str());
      double seconds = std::chrono::duration<double>(end - start).count();
      state.SetIterationTime(seconds);
      micros.push_back(seconds * 1e6);
    }
  }
  RemoveSave(file);
  Report(state, micros);
  state.SetLabel("target: median < 50 us, max < 2000 us");
}

void BM_SetInt(benchmark::State& state) {
  MeasureWrites(state, "kv-int", [](KeyValueStore& store, int i) {
    return store.SetInt("key" + std::to_string(i % KEYS), i);
  });
}

void BM_SetString(benchmark::State& state) {
  // A status list of a full store, the longest value the game writes. It changes every time:
  // SQLite skips writing a value that is already there.
  const std::string value = "0-5-12,1-0-8,2-1-8,3-2-8,4-3-8,5-4-8,6-5-8,7-0-8,8-1-8,9-2-";
  MeasureWrites(state, "kv-string", [&](KeyValueStore& store, int i) {
    return store.SetString("status" + std::to_string(i % KEYS), value + std::to_string(i));
  });
}

void BM_SetIntDurable(benchmark::State& state) {
  MeasureWrites(state, "kv-durable", [](KeyValueStore& store, int i) {
    return store.SetInt("key" + std::to_string(i % KEYS), i) && store.Flush();
  });
}

void BM_GetInt(benchmark::State& state) {
  const auto file = BenchFile("kv-read");
  RemoveSave(file);
  {
    KeyValueStore store = KeyValueStore::Open(file);
    for (int k = 0; k < KEYS; ++k) store.SetInt("key" + std::to_string(k), k);
    const std::string keys[] = {"key3", "key11", "absent"};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % 3], -1));
  }
  RemoveSave(file);
}

}  // namespace

BENCHMARK(BM_SetInt)->Iterations(WRITES)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString)->Iterations(WRITES)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntDurable)->Iterations(WRITES / 4)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
