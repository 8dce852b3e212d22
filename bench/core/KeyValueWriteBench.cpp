// Key-value writes as the game makes them, on the local disk, with the checkpoint thread
// running. Targets: median under 50 us; no write stalls more than 2 ms (checkpoints included),
// so the maximum is reported along with the median. The game's writes return once the value is
// queued for the storage thread (SetInt, SetString); SetIntDurable waits for each one to be
// committed in a transaction of its own. Target for that one: at most 1.5x a plain SQLite write
// of the same row (WAL, synchronous NORMAL, one prepared upsert in autocommit, on the calling
// thread). The two are timed write for write in one loop, so a load that comes and goes falls on
// both alike.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

void Report(benchmark::State& state, std::vector<double>& micros, const std::string& prefix = {}) {
  std::sort(micros.begin(), micros.end());
  state.counters[prefix + "median_us"] = micros[micros.size() / 2];
  state.counters[prefix + "p99_us"] = micros[micros.size() * 99 / 100];
  state.counters[prefix + "max_us"] = micros.back();
  state.counters[prefix + "over_2ms"] =
      static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 2000; }));
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// SQLite used directly, as any program would: the save's table, WAL with synchronous NORMAL and
// SQLite's own automatic checkpoints, one prepared upsert committed on its own.
class RawSqlite {
 public:
  explicit RawSqlite(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, sum INTEGER) "
                 "STRICT, WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_,
                       "INSERT INTO kv(key, value, sum) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum",
                       -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  }
  ~RawSqlite() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
  }
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;

  bool SetInt(const std::string& key, int value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, value);
    sqlite3_bind_int64(put_, 3, value);
    const int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    return rc == SQLITE_DONE;
  }
  const char* Error() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
};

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

// The time reported is the store's; raw_ is SQLite alone, and ratio its median over raw's.
void BM_SetIntDurable(benchmark::State& state) {
  const auto storeFile = BenchFile("kv-durable");
  const auto rawFile = BenchFile("kv-raw");
  RemoveSave(storeFile);
  RemoveSave(rawFile);
  std::vector<std::string> keys;
  for (int k = 0; k < KEYS; ++k) keys.push_back("key" + std::to_string(k));
  std::vector<double> micros, rawMicros;
  micros.reserve(WRITES);
  rawMicros.reserve(WRITES);
  {
    KeyValueStore store = KeyValueStore::Open(storeFile);
    RawSqlite raw(rawFile);
    int i = 0;
    for (auto _ : state) {
      const std::string& key = keys[static_cast<size_t>(i % KEYS)];
      auto writeRaw = [&] {
        const auto start = std::chrono::steady_clock::now();
        if (!raw.SetInt(key, i)) state.SkipWithError(raw.Error());
        rawMicros.push_back(Seconds(start) * 1e6);
      };
      auto writeStore = [&] {
        const auto start = std::chrono::steady_clock::now();
        if (!store.SetInt(key, i) || !store.Flush()) state.SkipWithError(store.lastError().c_str());
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
      };
      // Each goes first every other time: neither gains from what the other left warm.
      if (i % 2 == 0) {
        writeRaw();
        writeStore();
      } else {
        writeStore();
        writeRaw();
      }
      ++i;
    }
  }
  RemoveSave(storeFile);
  RemoveSave(rawFile);
  Report(state, micros);
  Report(state, rawMicros, "raw_");
  state.counters["ratio"] = state.counters["median_us"] / state.counters["raw_median_us"];
  state.SetLabel("target: median < 50 us, max < 2000 us, ratio <= 1.5");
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
