#include <benchmark/benchmark.h>

#include "BusyStore.h"

namespace engine::bench {
namespace {

// Counts the contact calls a step delivers, so the figure shows the churn it carried.
struct EventCounter : Component {
  long* events = nullptr;
  explicit EventCounter(long* e) : events(e) {}
  void OnTriggerEnter(Collider&) override { ++*events; }
  void OnTriggerExit(Collider&) override { ++*events; }
  void OnCollisionEnter(const Collision&) override { ++*events; }
  void OnCollisionExit(const Collision&) override { ++*events; }
};

// One frame holding exactly one physics step: the bodies' step calls, the simulation and the
// delivery of its contacts. Target: under 1 ms.
void BM_PhysicsStep_300Bodies150Triggers(benchmark::State& state) {
  BusyStore store;
  long events = 0;
  for (GameObject* o : store.world.FindObjectsWithTag("Untagged"))
    if (o->name() == "Zone") o->AddComponent<EventCounter>(&events);
  size_t pairs = 0;
  for (auto _ : state) {
    store.world.Frame(Time::kFixedDeltaTime);
    pairs += store.physics.contactPairCount();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["trigger_events_per_step"] = static_cast<double>(events) / steps;
  state.counters["pairs_per_step"] = static_cast<double>(pairs) / steps;
  state.counters["bodies"] = static_cast<double>(store.physics.simulatedBodyCount());
  state.SetLabel("target: under 1 ms per step");
}
BENCHMARK(BM_PhysicsStep_300Bodies150Triggers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
