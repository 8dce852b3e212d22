// Tween service speed: 10 000 simple tweens alive at once, and making and completing 10 000.
// Targets: at most 10 ns a live tween for the update (0.1 ms a frame), under 5 ms for making
// and completing, and no heap allocation in a frame once the tweens run. Every allocation of
// the process is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenService.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replaced operators pair malloc with free; g++ cannot see that they are a matched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr int COUNT = 10000;
constexpr float FRAME = 1.0f / 60.0f;

// A scene of COUNT objects, each with one endless tween: a third move, a third scale and a
// third fade a colour.
struct Scene {
  World world;
  TweenService& tw = world.GetService<TweenService>();
  std::vector<Color> colors = std::vector<Color>(COUNT);
  std::vector<Transform*> transforms;

  explicit Scene(bool withCallbacks) {
    transforms.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) transforms.push_back(&world.CreateObject("o")->transform());
    long updates = 0;
    for (int i = 0; i < COUNT; ++i) {
      Transform& t = *transforms[static_cast<size_t>(i)];
      Color* c = &colors[static_cast<size_t>(i)];
      Tween tween;
      switch (i % 3) {
        case 0: tween = tw.Move(t, {1, 2, 3}, 1.0f + 0.001f * static_cast<float>(i)); break;
        case 1: tween = tw.Scale(t, 2.0f, 0.5f); break;
        default: tween = tw.To<Color>([c] { return *c; }, [c](Color v) { *c = v; }, Color::Red(), 0.75f); break;
      }
      tween.SetLoops(-1, LoopType::Yoyo);
      if (withCallbacks) tween.OnUpdate([&updates] { ++updates; }).OnStepComplete([&updates] { --updates; });
    }
    for (int i = 0; i < 3; ++i) world.Frame(FRAME);  // all started, start values taken
  }
};

void RunningTweens(benchmark::State& state, bool withCallbacks) {
  Scene scene(withCallbacks);
  const long before = allocations.load();
  for (auto _ : state) scene.world.Frame(FRAME);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(COUNT), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.SetLabel(withCallbacks ? "the same with update and loop callbacks on every tween; 0 allocations"
                               : "time is one frame of 10000 tweens (move, scale, colour); target <= 10 ns a tween, 0 allocations");
}

void BM_Update10000Tweens(benchmark::State& state) { RunningTweens(state, false); }
void BM_Update10000TweensWithCallbacks(benchmark::State& state) { RunningTweens(state, true); }

// An empty world's frame, to tell the world's own cost from the tweens'.
void BM_EmptyWorldFrame(benchmark::State& state) {
  World world;
  world.GetService<TweenService>();
  for (int i = 0; i < COUNT; ++i) world.CreateObject("o");
  for (auto _ : state) world.Frame(FRAME);
}

void BM_CreateAndComplete10000Tweens(benchmark::State& state) {
  World world;
  TweenService& tw = world.GetService<TweenService>();
  std::vector<Transform*> transforms;
  for (int i = 0; i < COUNT; ++i) transforms.push_back(&world.CreateObject("o")->transform());
  std::vector<Tween> handles(COUNT);
  for (auto _ : state) {
    for (int i = 0; i < COUNT; ++i) handles[static_cast<size_t>(i)] = tw.Move(*transforms[static_cast<size_t>(i)], {1, 0, 0}, 0.5f);
    for (Tween& h : handles) h.Complete();
    world.Frame(FRAME);  // sweeps the completed tweens back into the pool
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(COUNT), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.SetLabel("time is for making 10000 tweens, completing each and one frame; target < 5 ms");
}

}  // namespace

BENCHMARK(BM_Update10000Tweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Update10000TweensWithCallbacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyWorldFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateAndComplete10000Tweens)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
