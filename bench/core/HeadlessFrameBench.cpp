// A frame of an empty scene in the headless runner: the runner's own cost on top of the world.
// Target: under 20 us.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/SceneHost.h"

using namespace engine;

namespace {

void BM_EmptySceneFrame(benchmark::State& state) {
  SceneHost host(1);
  std::ostringstream out;
  HeadlessRunner runner(host, out, {});
  for (auto _ : state) runner.Step();
  state.SetLabel("target < 20 us");
}

// The same through the protocol: a `frames 1` line parsed and run each time.
void BM_EmptySceneFramesCommand(benchmark::State& state) {
  SceneHost host(1);
  std::ostringstream out;
  HeadlessRunner runner(host, out, {});
  for (auto _ : state) runner.Execute("frames 1", 1);
  state.SetLabel("target < 20 us");
}

// A snapshot of the empty scene: what a bot pays per `state`.
void BM_EmptySceneState(benchmark::State& state) {
  SceneHost host(1);
  std::ostringstream out;
  HeadlessRunner runner(host, out, {});
  for (auto _ : state) {
    runner.Execute("state", 1);
    out.str({});
  }
}

}  // namespace

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptySceneFramesCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptySceneState)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
