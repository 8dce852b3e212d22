// 10 000 waiting routines that all fall due in the same frame. Target: that frame under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int ROUTINES = 10000;
constexpr float PERIOD = 0.5f;  // every routine wakes every half second, all on the same frame

struct Owner : Component {
  int resumes = 0;
  Routine Loop() {
    for (;;) {
      co_await WaitSeconds{PERIOD};
      ++resumes;
    }
  }
};

struct Scene {
  World world;
  Owner* owner;
  double wakeAt = PERIOD;  // the routines' shared deadline, as WaitSeconds computes it
  Scene() {
    owner = world.CreateObject("owner")->AddComponent<Owner>();
    for (int i = 0; i < ROUTINES; ++i) owner->StartRoutine(owner->Loop());
  }
  void RunToTheFrameBeforeTheyWake() {
    while (world.time().time + static_cast<double>(FRAME) + 1e-9 < wakeAt) world.Frame(FRAME);
  }
  // The frame they resume in; they wait again from its time.
  void WakeFrame() {
    world.Frame(FRAME);
    wakeAt = world.time().time + static_cast<double>(PERIOD);
  }
};

void BM_TenThousandRoutinesResumeInOneFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.RunToTheFrameBeforeTheyWake();
    const int before = scene.owner->resumes;
    auto start = std::chrono::steady_clock::now();
    scene.WakeFrame();
    auto end = std::chrono::steady_clock::now();
    if (scene.owner->resumes - before != ROUTINES) state.SkipWithError("not every routine resumed in that frame");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["routines"] = ROUTINES;
  state.SetLabel("the frame they all resume in; target < 1000 us");
}

void BM_TenThousandRoutinesWaiting(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.RunToTheFrameBeforeTheyWake();
    scene.WakeFrame();  // they resume here, outside the measure
    state.ResumeTiming();
    scene.world.Frame(FRAME);  // a frame in which all of them wait
  }
  state.counters["routines"] = ROUTINES;
  state.SetLabel("a frame in which none is due");
}

}  // namespace

BENCHMARK(BM_TenThousandRoutinesResumeInOneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandRoutinesWaiting)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
