// The cost of the frame loop itself: first-frame, per-frame and physics-step dispatch over live
// components that do next to nothing. Target: under 50 ns per live component per frame.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct Ticker : Component {
  int updates = 0, steps = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++steps; }
};

// Objects of three components each, half of them under a parent, as a scene would have.
void Populate(World& world, int components) {
  GameObject* parent = nullptr;
  for (int i = 0; i < components / 3; ++i) {
    GameObject* o = world.CreateObject("object", i % 2 && parent ? &parent->transform() : nullptr);
    if (i % 2 == 0) parent = o;
    for (int c = 0; c < 3; ++c) o->AddComponent<Ticker>();
  }
}

void BM_FramePerLiveComponent(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  World world;
  Populate(world, components);
  world.Frame(FRAME);  // first frames done; what is measured is the steady state
  for (auto _ : state) world.Frame(FRAME);
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(world.ComponentCount()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  state.SetLabel("seconds per live component per frame; target < 50 ns");
}

// A quarter of the objects inactive: they cost a skip, not a call.
void BM_FramePerLiveComponentSomeInactive(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  World world;
  Populate(world, components);
  std::vector<GameObject*> all = world.AllObjects();
  for (size_t i = 0; i < all.size(); i += 4) all[i]->SetActive(false);
  world.Frame(FRAME);
  for (auto _ : state) world.Frame(FRAME);
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(world.ComponentCount()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  state.SetLabel("seconds per component (live or not) per frame; target < 50 ns");
}

}  // namespace

BENCHMARK(BM_FramePerLiveComponent)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePerLiveComponentSomeInactive)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
