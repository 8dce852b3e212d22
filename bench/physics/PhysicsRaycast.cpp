#include <benchmark/benchmark.h>

#include "BusyStore.h"

namespace engine::bench {
namespace {

// One downward ray collecting every hit, in the busy store between steps, from points spread
// over the floor. Target: under 5 microseconds.
void BM_DownwardRaycastAll(benchmark::State& state) {
  BusyStore store;
  std::vector<RaycastHit> hits;
  Random& random = store.world.random();
  std::vector<Vector3> origins;
  for (int i = 0; i < 1024; ++i) origins.push_back({random.Range(-24.0f, 24.0f), 10, random.Range(-24.0f, 24.0f)});
  size_t i = 0, total = 0;
  for (auto _ : state) {
    store.physics.RaycastAll(origins[i++ & 1023], Vector3::Down(), 20.0f, true, hits);
    total += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(state.iterations());
  state.SetLabel("target: under 5 us per ray");
}
BENCHMARK(BM_DownwardRaycastAll)->Unit(benchmark::kMicrosecond);

// The short ray a character casts from its feet each step to find the platform it stands on.
void BM_FeetRaycastAll(benchmark::State& state) {
  BusyStore store;
  std::vector<RaycastHit> hits;
  std::vector<Vector3> feet;
  for (GameObject* o : store.world.AllObjects())
    if (o->GetComponent<CapsuleCollider>()) feet.push_back(o->transform().position());
  size_t i = 0;
  for (auto _ : state) {
    store.physics.RaycastAll(feet[i++ % feet.size()], Vector3::Down(), 0.1f, true, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetLabel("target: under 5 us per ray");
}
BENCHMARK(BM_FeetRaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
