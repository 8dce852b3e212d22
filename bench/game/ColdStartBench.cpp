// Cold start of the headless game to its first frame of play, on a fresh save: the main scene
// and every template and icon it loads, the store built one frame after start, the tap on the
// start control, the first frame in play. Target: under 150 ms.
#include <benchmark/benchmark.h>

#include "GameBench.h"

namespace {

using namespace gamebench;

void BM_ColdStartToFirstFrameOfPlay(benchmark::State& state) {
  double toScene = 0, toStore = 0, frames = 0, first = 0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    app::GameSession session(1, AR_TEST_ASSETS, MemorySave());
    const double sceneSeconds = SecondsSince(start);
    GameplayManager* gameplay = Gameplay(session);
    if (!gameplay || !FramesUntil(session, [&] { return gameplay->IsSetUp(); })) {
      state.SkipWithError("the store was never built");
      return;
    }
    const double storeSeconds = SecondsSince(start);
    const std::string error = StartPlay(session);
    const double total = SecondsSince(start);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Tearing the session down at the end of the loop body is not part of starting it.
    state.SetIterationTime(total);
    toScene += sceneSeconds;
    toStore += storeSeconds;
    frames += static_cast<double>(session.world().time().frameCount);
    if (runs++ == 0) first = total;
  }
  state.counters["scene_loaded_ms"] = toScene / runs * 1e3;
  state.counters["store_built_ms"] = toStore / runs * 1e3;
  state.counters["frames_to_play"] = frames / runs;
  // The process's first start, before any cache of the machine or the allocator is warm.
  state.counters["first_start_ms"] = first * 1e3;
  state.SetLabel("target: under 150 ms");
}
BENCHMARK(BM_ColdStartToFirstFrameOfPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
