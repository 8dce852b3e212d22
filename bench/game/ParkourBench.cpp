// The bonus run, headless, in the real game with the whole store open and about twenty
// customers in it. Targets: a frame of the run (the player sliding, blades swinging and cutting,
// hexagon tiles sinking, the moved store and its people) under 0.3 ms, and none of a whole pass
// over 2 ms; building the next path under 5 ms; the store's jump with its people under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FullStore.h"
#include "core/TransformExtensions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "store/CashierController.h"
#include "bonus/HexagonController.h"
#include "bonus/Sliceable.h"
#include "session/PlaySession.h"

namespace {

using namespace gamebench;

constexpr int WANTED_CUSTOMERS = 20;
constexpr float WARM_UP_SECONDS = 240.0f;
constexpr int SPAWN_PASSES = 3;
// The track of the next path: its centre line, half its width, the store's jump line and the
// last z worth running before the finish.
constexpr float TRACK_X = -6.8f, TRACK_HALF = 2.05f, JUMP_Z = 135.0f, RUN_END_Z = 288.0f;
constexpr float CLEARANCE = 0.6f;

struct Run {
  std::unique_ptr<FullStore> store;
  game::PlaySession* session = nullptr;
  float warmUpSeconds = 0;
};

Run& TheRun() {
  static Run run;
  if (run.store) return run;
  run.store = std::make_unique<FullStore>(ReadLevelLayout(), SPAWN_PASSES);
  if (!run.store->ok()) return run;
  run.warmUpSeconds = run.store->WarmUp(WANTED_CUSTOMERS, WARM_UP_SECONDS);
  run.session = dynamic_cast<game::PlaySession*>(run.store->gameplay);
  return run;
}

bool Ready(benchmark::State& state, Run& run) {
  if (!run.store->ok()) {
    state.SkipWithError(run.store->error.c_str());
    return false;
  }
  if (!run.session) {
    state.SkipWithError("the gameplay manager is not the session's");
    return false;
  }
  return true;
}

// A path with a hexagon field, so its tiles sink under the runner.
void BuildFieldPath(game::PlaySession& s) {
  for (int i = 0; i < 50; ++i) {
    s.CreateParkour(true);
    const std::string& name = s.nextParkourObject->name();
    if (name == "2" || name == "5") return;
  }
}

// Where the runner can pass at each depth of the path: the x nearest the last one that no trap
// comes within CLEARANCE of. The benchmark steers by it, so the run is never stopped by a trap.
class Lane {
 public:
  explicit Lane(engine::GameObject& path) {
    for (engine::GameObject* trap : game::TransformExtensions::FindObjectsWithTag(path.transform(), "Trap"))
      if (auto* c = trap->GetComponent<engine::Collider>()) traps_.push_back(c->bounds());
  }
  float At(float z, float last) const {
    float best = last, bestDistance = 1e9f;
    for (float x = TRACK_X - TRACK_HALF; x <= TRACK_X + TRACK_HALF; x += 0.05f) {
      const bool free = std::none_of(traps_.begin(), traps_.end(), [&](const engine::Bounds& b) {
        return x + CLEARANCE > b.min().x && x - CLEARANCE < b.max().x && z + 3.0f > b.min().z &&
               z - CLEARANCE < b.max().z;
      });
      if (free && std::fabs(x - last) < bestDistance) {
        best = x;
        bestDistance = std::fabs(x - last);
      }
    }
    return best;
  }

 private:
  std::vector<engine::Bounds> traps_;
};

// The coins the desk paid while nobody was there to pick them up, gone as a player back in the
// store would take them: left lying, a pile of coins costs every later frame its trigger pairs.
void CollectCoins(Run& run) {
  if (!run.store->worlds->cashierController) return;
  for (const auto& coin : run.store->worlds->cashierController->CoinsOnFloor())
    if (coin) run.store->session->world().Destroy(coin.Get());
  run.store->GameFrame();
}

// Starts a run from the start line and lets it reach the store's jump, untimed.
void StartRun(Run& run) {
  game::PlaySession& s = *run.session;
  if (s.isParkourActive) {
    s.EndParkour();
    run.store->Play(2.0f);
  }
  CollectCoins(run);
  BuildFieldPath(s);
  // The new path's first frame (its field lays its tiles) belongs to the build, timed there.
  run.store->GameFrame();
  s.StartParkour();
  s.player->transform().SetPosition({TRACK_X, -0.125f, JUMP_Z - 1.0f});
  run.store->GameFrame();
  run.store->GameFrame();
}

// One pass of the run from the jump to just before the finish, every frame timed.
void BM_RunFrame(benchmark::State& state) {
  Run& run = TheRun();
  if (!Ready(state, run)) return;
  game::PlaySession& s = *run.session;
  double worst = 0, total = 0;
  long frames = 0;
  int cut = 0, sunk = 0;
  size_t pairsAtEnd = 0;
  double worstFinish = 0;
  float worstZ = 0;
  engine::PhysicsWorld& physics = run.store->session->world().GetService<engine::PhysicsWorld>();
  for (auto _ : state) {
    state.PauseTiming();
    StartRun(run);
    Lane lane(*s.nextParkourObject);
    float x = TRACK_X;
    state.ResumeTiming();
    while (s.player->transform().position().z < RUN_END_Z && s.isParkourActive) {
      engine::Vector3 p = s.player->transform().position();
      x = lane.At(p.z, x);
      s.player->transform().SetPosition({x, p.y, p.z});
      const auto start = Clock::now();
      run.store->GameFrame();
      const double seconds = SecondsSince(start);
      if (seconds > worst) {
        worst = seconds;
        worstZ = p.z;
      }
      total += seconds;
      ++frames;
    }
    state.PauseTiming();
    // The finish as the line calls it: the store home, the basket dropped, the next path built;
    // then the frame after it.
    const auto finish = Clock::now();
    s.EndParkour();
    run.store->GameFrame();
    const double finishFrame = SecondsSince(finish);
    worstFinish = std::max(worstFinish, finishFrame);
    for (auto* piece : run.store->session->world().FindObjectsOfType<game::Sliceable>())
      if (piece->sliceCount > 0) ++cut;
    for (auto* tile : run.store->session->world().FindObjectsOfType<game::HexagonController>())
      if (tile->isTouched) ++sunk;
    pairsAtEnd = std::max(pairsAtEnd, physics.contactPairCount());
    state.ResumeTiming();
  }
  state.counters["frame_mean_us"] = frames ? total / static_cast<double>(frames) * 1e6 : 0;
  state.counters["frame_max_us"] = worst * 1e6;
  state.counters["frame_max_at_z"] = worstZ;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["customers"] = run.store->Customers();
  state.counters["pieces_per_pass"] = static_cast<double>(cut) / static_cast<double>(state.iterations());
  state.counters["tiles_touched_per_pass"] = static_cast<double>(sunk) / static_cast<double>(state.iterations());
  state.counters["warm_up_s"] = run.warmUpSeconds;
  state.counters["contact_pairs_at_end_max"] = static_cast<double>(pairsAtEnd);
  state.counters["finish_frame_max_us"] = worstFinish * 1e6;
  state.SetLabel("targets: mean under 300 us, no frame over 2000 us");
}

void BM_CreateParkour(benchmark::State& state) {
  Run& run = TheRun();
  if (!Ready(state, run)) return;
  game::PlaySession& s = *run.session;
  double firstFrame = 0, worstFirstFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CollectCoins(run);
    state.ResumeTiming();
    const auto start = Clock::now();
    s.CreateParkour(true);
    state.SetIterationTime(SecondsSince(start));
    state.PauseTiming();
    // The next frame starts the new path's components and lets the old path's memory go.
    const auto next = Clock::now();
    run.store->GameFrame();
    const double frame = SecondsSince(next);
    firstFrame += frame;
    worstFirstFrame = std::max(worstFirstFrame, frame);
    state.ResumeTiming();
  }
  state.counters["first_frame_mean_us"] = firstFrame / static_cast<double>(state.iterations()) * 1e6;
  state.counters["first_frame_max_us"] = worstFirstFrame * 1e6;
  state.SetLabel("target: under 5 ms");
}

// The jump of the store and everyone in it to the far end of the path, and the frame after it
// (whose physics sees every moved collider), each timed; the way back is untimed.
void BM_TeleportIdleWorld(benchmark::State& state) {
  Run& run = TheRun();
  if (!Ready(state, run)) return;
  game::PlaySession& s = *run.session;
  if (s.isParkourActive) s.EndParkour();
  run.store->Play(2.0f);
  double frameAfter = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CollectCoins(run);
    state.ResumeTiming();
    const auto start = Clock::now();
    s.TeleportIdleWorld();
    state.SetIterationTime(SecondsSince(start));
    state.PauseTiming();
    const auto next = Clock::now();
    run.store->GameFrame();
    frameAfter += SecondsSince(next);
    s.isWorldTeleported = false;
    s.UpdatePeopleActivity(true);
    s.world->transform().SetPosition(s.idleWorldPoint);
    s.MovePeopleBy(-s.worldDiff());
    run.store->GameFrame();
    state.ResumeTiming();
  }
  state.counters["frame_after_us"] = frameAfter / static_cast<double>(state.iterations()) * 1e6;
  state.counters["customers"] = run.store->Customers();
  state.SetLabel("target: under 1 ms");
}

}  // namespace

BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(BM_CreateParkour)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_TeleportIdleWorld)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

BENCHMARK_MAIN();
