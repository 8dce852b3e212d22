// The full store fast-forwarded headless: two minutes of game time as fast as one core runs
// them, everything of the run included (the finger, the game, the shelves topped up), and the
// resident memory of the process once the store is full and after the run. The process holds
// nothing else, so its high-water mark is the headless run's.
// Targets: at least 50 times faster than real time; under 40 MB resident.
#include <benchmark/benchmark.h>

#include "FullStore.h"

namespace {

using namespace gamebench;

constexpr float RUN_SECONDS = 120.0f;
constexpr float WARM_UP_SECONDS = 240.0f;
constexpr float SETTLE_SECONDS = 30.0f;
constexpr int WANTED_CUSTOMERS = 29;

void BM_FullStoreFastForward(benchmark::State& state) {
  const int passes = static_cast<int>(state.range(0));
  const LevelLayout layout = ReadLevelLayout();
  FullStore store(layout, passes);
  if (!store.ok()) {
    state.SkipWithError(store.error.c_str());
    return;
  }
  store.WarmUp(WANTED_CUSTOMERS, WARM_UP_SECONDS);
  store.Play(SETTLE_SECONDS);
  const double rssWarm = StatusMegabytes("VmRSS");
  const int customers = store.Customers();
  double wall = 0;
  for (auto _ : state) {
    const double gameStart = store.GameSeconds();
    const auto start = Clock::now();
    store.Play(RUN_SECONDS);
    wall = SecondsSince(start);
    state.SetIterationTime(wall);
    state.counters["game_seconds"] = store.GameSeconds() - gameStart;
  }
  state.counters["times_real_time"] = RUN_SECONDS / wall;
  state.counters["customers_at_start"] = customers;
  state.counters["customers_at_end"] = store.Customers();
  state.counters["rss_after_warm_up_mb"] = rssWarm;
  state.counters["rss_after_run_mb"] = StatusMegabytes("VmRSS");
  state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM");
  state.SetLabel("targets: at least 50x real time, under 40 MB");
}
BENCHMARK(BM_FullStoreFastForward)
    ->ArgName("spawn_passes")
    ->Arg(3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
