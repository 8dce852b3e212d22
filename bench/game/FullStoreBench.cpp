// One frame of the full store, headless: every shelf and storage of the level open and stocked,
// a hired cashier, customers shopping and paying, the player walking on the joystick. Beside
// it the "floor": the same agents, triggers and bodies driven through DetourCrowd and Bullet
// with no engine or game on top, and the ratio of the two, all measured in one run.
// Targets: the full store under 0.3 ms a frame on one core (0.4 ms with ten workers stocking it),
// at most 1.15 times the floor of the same agents.
//
// Two stores: the spawn pass as the game runs it (the count it settles at is reported), and
// three passes side by side, which fill the store to its limit of customers. The ratio comes
// from its own run that takes turns, a second of the store then a second of the floor, so
// that both see the same machine (a shared machine's speed drifts by a third or more).
//
// `--agents=30,100,300` measures stores of that many navigation agents instead: the game's own
// spawn pass, and customers added by the benchmark past the game's cap until the count is made
// up (again once a second), with the floor copying each store. The game keeps its cap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FloorPlan.h"
#include "FullStore.h"
#include "RawFloor.h"

namespace {

using namespace gamebench;

constexpr int TIMED_FRAMES = 3600;   // a minute of game time
constexpr float WARM_UP_SECONDS = 240.0f;
constexpr float SETTLE_SECONDS = 30.0f;
constexpr int WANTED_CUSTOMERS = 29;
constexpr int FLOOR_WARM_UP_FRAMES = 120;

// The store of one spawn rate, warmed up, and what the floor copies of it. One at a time: the
// game's save and manager registry are per process.
struct WarmStore {
  int passes = 0;
  int workers = 0;
  int agents = 0;
  LevelLayout layout;
  std::unique_ptr<FullStore> store;
  float warmUpSeconds = 0;
  FloorPlan plan;
  std::unique_ptr<RawFloor> floor;
};

WarmStore& TheStore() {
  static WarmStore warm;
  return warm;
}

// `agents` above 0: a store made up to that many agents (see the top of the file).
WarmStore& Warm(int passes, int workers, int agents = 0) {
  WarmStore& warm = TheStore();
  if (warm.passes == passes && warm.workers == workers && warm.agents == agents && warm.store) return warm;
  if (warm.layout.shelves.empty()) warm.layout = ReadLevelLayout();
  warm.floor.reset();
  warm.store.reset();
  warm.passes = passes;
  warm.workers = workers;
  warm.agents = agents;
  warm.store = std::make_unique<FullStore>(warm.layout, passes, engine::Vector2{1080, 2340}, workers);
  if (!warm.store->ok()) return warm;
  if (agents > 0) {
    // The customers added arrive at once; a while of play sorts them into the store's rhythm.
    warm.store->wantedAgents = agents;
    warm.store->FillWithCustomers(agents);
    warm.store->Play(SETTLE_SECONDS);
    warm.warmUpSeconds = SETTLE_SECONDS * 2;
  } else {
    // Customers come and go: play until the store is as full as it gets, then a while longer.
    warm.warmUpSeconds = warm.store->WarmUp(WANTED_CUSTOMERS, WARM_UP_SECONDS) + SETTLE_SECONDS;
  }
  warm.store->Play(SETTLE_SECONDS);
  std::vector<engine::Vector3> places = warm.store->places;
  places.push_back(warm.store->gameplay->customerExitPoint());
  places.push_back(warm.store->gameplay->customerSpawnPoint());
  warm.plan = CaptureFloorPlan(warm.store->session->world(), *warm.store->gameplay, places);
  warm.floor = std::make_unique<RawFloor>(warm.plan);
  if (warm.floor->error().empty())
    for (int i = 0; i < FLOOR_WARM_UP_FRAMES; ++i) warm.floor->Frame(FRAME);
  return warm;
}

// The store a benchmark measures.
struct StoreKind {
  int passes = 1;
  int workers = 0;
  int agents = 0;
};

WarmStore& WarmFor(const StoreKind& kind) { return Warm(kind.passes, kind.workers, kind.agents); }

void ReleaseStore() {
  TheStore().floor.reset();
  TheStore().store.reset();
}

// One frame of the store as the benchmarks time it: the finger first, untimed; the shelves
// topped up once a second afterwards, untimed.
double TimedStoreFrame(FullStore& store) {
  store.Steer();
  const auto start = Clock::now();
  store.GameFrame();
  const double seconds = SecondsSince(start);
  if (store.TopUpDue()) store.TopUp();
  return seconds;
}

double TimedFloorFrame(RawFloor& floor) {
  const auto start = Clock::now();
  floor.Frame(FRAME);
  return SecondsSince(start);
}

bool Ready(benchmark::State& state, WarmStore& warm) {
  if (!warm.store->ok()) {
    state.SkipWithError(warm.store->error.c_str());
    return false;
  }
  if (!warm.floor->error().empty()) {
    state.SkipWithError(warm.floor->error().c_str());
    return false;
  }
  return true;
}

void BM_FullStoreFrame(benchmark::State& state, StoreKind kind) {
  WarmStore& warm = WarmFor(kind);
  if (!Ready(state, warm)) return;
  FullStore& store = *warm.store;
  double customerSamples = 0, coinSamples = 0;
  int samples = 0, fewest = 1 << 20, most = 0;
  for (auto _ : state) {
    state.SetIterationTime(TimedStoreFrame(store));
    if (store.TopUpDue()) {
      const int customers = store.Customers();
      customerSamples += customers;
      coinSamples += store.CoinsOnFloor();
      fewest = std::min(fewest, customers);
      most = std::max(most, customers);
      ++samples;
    }
  }
  state.counters["spawn_passes"] = kind.passes;
  state.counters["customers_mean"] = samples ? customerSamples / samples : 0;
  state.counters["customers_min"] = fewest;
  state.counters["customers_max"] = most;
  state.counters["coins_on_floor_mean"] = samples ? coinSamples / samples : 0;
  state.counters["open_shelves"] = store.OpenShelves();
  state.counters["open_storages"] = store.OpenStorages();
  state.counters["objects"] = static_cast<double>(store.session->world().ObjectCount());
  state.counters["warm_up_s"] = warm.warmUpSeconds;
  state.counters["player_turns"] = store.walker->turns();
  state.counters["workers"] = store.Workers();
  state.counters["agents"] = store.Agents();
  state.SetLabel(warm.workers > 0 ? "target: under 400 us a frame" : "target: under 300 us a frame");
}

void BM_FloorFrame(benchmark::State& state, StoreKind kind) {
  WarmStore& warm = WarmFor(kind);
  if (!Ready(state, warm)) return;
  RawFloor& floor = *warm.floor;
  const long eventsBefore = floor.events();
  for (auto _ : state) state.SetIterationTime(TimedFloorFrame(floor));
  const FloorPlan& plan = warm.plan;
  state.counters["agents"] = static_cast<double>(plan.agents.size());
  state.counters["walking"] = plan.Walking();
  state.counters["triggers"] = plan.Triggers();
  state.counters["solids"] = plan.Solids();
  state.counters["bodies"] = static_cast<double>(plan.bodies.size());
  state.counters["polygons"] = floor.polygons();
  state.counters["touching_pairs"] = floor.touchingPairs();
  state.counters["contact_events_per_frame"] =
      static_cast<double>(floor.events() - eventsBefore) / static_cast<double>(state.iterations());
}

// Each iteration: a second of the store, then a second of the floor.
void BM_FullStoreOverFloor(benchmark::State& state, StoreKind kind) {
  WarmStore& warm = WarmFor(kind);
  if (!Ready(state, warm)) return;
  double storeSeconds = 0, floorSeconds = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    double store = 0, floor = 0;
    for (int i = 0; i < FullStore::TOP_UP_FRAMES; ++i) store += TimedStoreFrame(*warm.store);
    for (int i = 0; i < FullStore::TOP_UP_FRAMES; ++i) floor += TimedFloorFrame(*warm.floor);
    state.SetIterationTime(store + floor);
    storeSeconds += store;
    floorSeconds += floor;
    ratios.push_back(store / floor);
  }
  std::sort(ratios.begin(), ratios.end());
  const double frames = static_cast<double>(state.iterations()) * FullStore::TOP_UP_FRAMES;
  state.counters["full_store_us"] = storeSeconds / frames * 1e6;
  state.counters["floor_us"] = floorSeconds / frames * 1e6;
  state.counters["ratio"] = storeSeconds / floorSeconds;
  state.counters["ratio_median"] = ratios[ratios.size() / 2];
  state.counters["customers"] = warm.store->Customers();
  state.counters["agents"] = warm.store->Agents();
  state.SetLabel("target: ratio at most 1.15");
}

// The three benchmarks of one store: with `withArgs` named by its spawn passes and workers,
// else by `suffix` alone.
void RegisterStore(const std::string& suffix, StoreKind kind, bool withArgs) {
  auto name = [&](const char* stem) { return std::string(stem) + suffix; };
  auto args = [&](benchmark::internal::Benchmark* b) {
    if (withArgs) b->Args({kind.passes, kind.workers})->ArgNames({"spawn_passes", "workers"});
    return b->UseManualTime();
  };
  args(benchmark::RegisterBenchmark(name("BM_FullStoreFrame").c_str(), BM_FullStoreFrame, kind))
      ->Iterations(TIMED_FRAMES)
      ->Unit(benchmark::kMicrosecond);
  args(benchmark::RegisterBenchmark(name("BM_FloorFrame").c_str(), BM_FloorFrame, kind))
      ->Iterations(TIMED_FRAMES)
      ->Unit(benchmark::kMicrosecond);
  args(benchmark::RegisterBenchmark(name("BM_FullStoreOverFloor").c_str(), BM_FullStoreOverFloor, kind))
      ->Iterations(TIMED_FRAMES / FullStore::TOP_UP_FRAMES)
      ->Unit(benchmark::kMillisecond);
}

void Register(int passes, int workers) { RegisterStore("", StoreKind{passes, workers, 0}, true); }

// Takes "--agents=30,100,300" out of the command line; the counts it names, or none.
std::vector<int> TakeAgentCounts(int& argc, char** argv) {
  constexpr const char* FLAG = "--agents=";
  std::vector<int> counts;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], FLAG, std::strlen(FLAG)) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    for (const char* p = argv[i] + std::strlen(FLAG); *p;) {
      char* end = nullptr;
      const long n = std::strtol(p, &end, 10);
      if (end == p || n <= 0) {
        std::fprintf(stderr, "--agents takes positive counts separated by commas: %s\n", argv[i]);
        std::exit(1);
      }
      counts.push_back(static_cast<int>(n));
      p = *end == ',' ? end + 1 : end;
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> agentCounts = TakeAgentCounts(argc, argv);
  for (int agents : agentCounts) RegisterStore("/agents:" + std::to_string(agents), StoreKind{1, 0, agents}, false);
  if (agentCounts.empty()) {
    Register(1, 0);
    Register(3, 0);
    // Late in the game: ten hired hands stocking the shelves beside a full store of customers
    // (five passes: the store then holds about 29).
    Register(5, 10);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // The game session goes before the preferences and registries it writes to at exit.
  ReleaseStore();
  benchmark::Shutdown();
  return 0;
}
