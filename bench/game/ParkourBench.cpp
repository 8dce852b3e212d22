// The bonus run, headless, in the real game with the whole store open and about twenty
// customers in it. Targets: a frame of the run (the player sliding, blades swinging and cutting,
// hexagon tiles sinking, the moved store and its people) under 0.3 ms, and none of a whole pass
// from the start line through the finish and the frames after it over 2 ms; building the next
// path under 5 ms; the store's jump with its people under 1 ms, the frame it happens in included.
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
// The track of the next path: its centre line, half its width, where a run starts (the start
// line), and the z from which the runner heads for the finish line's middle.
constexpr float TRACK_X = -6.8f, TRACK_HALF = 2.05f, START_Z = 110.0f, RUN_END_Z = 288.0f;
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

// Readies a run untimed: the last one finished, the coins gone, a path with a field built and
// its first frame played (the field lays its tiles then, which belongs to the build, timed there).
void PrepareRun(Run& run) {
  game::PlaySession& s = *run.session;
  if (s.isParkourActive) s.EndParkour();
  run.store->Play(2.0f);
  CollectCoins(run);
  BuildFieldPath(s);
  run.store->GameFrame();
}

// The figures of whole passes, each frame timed from the start line through the finish line and
// the frames that follow it.
struct PassFigures {
  double worst = 0, total = 0;
  float worstZ = 0;
  long frames = 0;
  double start = 0, jump = 0, afterJump = 0, finish = 0, afterFinish = 0;
  // The heaviest frame after a finish takes in the moves the finish made; the others should
  // cost an ordinary frame.
  double afterFinishOthers = 0;
  int missedFinishes = 0;

  void Frame(double seconds, float z) {
    if (seconds > worst) {
      worst = seconds;
      worstZ = z;
    }
    total += seconds;
    ++frames;
  }
};

// The frames after the finish that still belong to it: the physics taking in what the finish
// moved (the store and its people, the path just run) and built (the next path), and the next
// path's first frame.
constexpr int FRAMES_AFTER_FINISH = 8;
// A run that has not met the finish line past this z, or by this many frames, is ended by hand,
// and counted.
constexpr float GIVE_UP_Z = 320.0f;
constexpr int GIVE_UP_FRAMES = 60 * 60;

// One pass as a player runs it: over the start line, the store's jump, round the traps, through
// the finish line, whose contact ends the run inside a frame as it does in play.
void RunPass(Run& run, PassFigures& f) {
  game::PlaySession& s = *run.session;
  engine::Transform& player = s.player->transform();
  Lane lane(*s.nextParkourObject);
  engine::GameObject* line =
      game::TransformExtensions::FindObjectWithTag(s.nextParkourObject->transform(), "FinishLine");
  const float finishX = line ? line->transform().position().x : TRACK_X;

  // The start line's contact calls this inside a frame; here it falls into the frame it leads.
  player.SetPosition({TRACK_X, -0.125f, START_Z});
  auto start = Clock::now();
  s.StartParkour();
  run.store->GameFrame();
  double seconds = SecondsSince(start);
  f.start = std::max(f.start, seconds);
  f.Frame(seconds, START_Z);

  float x = TRACK_X;
  int after = 0, frames = 0;
  double heaviestAfter = 0, secondAfter = 0;
  bool jumped = false, justJumped = false;
  while (after < FRAMES_AFTER_FINISH) {
    const bool running = s.isParkourActive;
    const engine::Vector3 p = player.position();
    if (running) {
      x = p.z < RUN_END_Z ? lane.At(p.z, x) : finishX;
      player.SetPosition({x, p.y, p.z});
      if (p.z > GIVE_UP_Z || ++frames > GIVE_UP_FRAMES) {
        ++f.missedFinishes;
        s.EndParkour();
      }
    }
    start = Clock::now();
    run.store->GameFrame();
    seconds = SecondsSince(start);
    f.Frame(seconds, p.z);
    if (justJumped) f.afterJump = std::max(f.afterJump, seconds);
    justJumped = !jumped && s.isWorldTeleported;
    if (justJumped) {
      jumped = true;
      f.jump = std::max(f.jump, seconds);
    }
    if (!running) {
      f.afterFinish = std::max(f.afterFinish, seconds);
      secondAfter = std::max(secondAfter, std::min(heaviestAfter, seconds));
      heaviestAfter = std::max(heaviestAfter, seconds);
      ++after;
    } else if (!s.isParkourActive) {
      f.finish = std::max(f.finish, seconds);
    }
  }
  f.afterFinishOthers = std::max(f.afterFinishOthers, secondAfter);
}

// Whole passes of the run from the start line to a few frames past the finish, every frame timed.
void BM_RunFrame(benchmark::State& state) {
  Run& run = TheRun();
  if (!Ready(state, run)) return;
  PassFigures f;
  int cut = 0, sunk = 0;
  size_t pairsAtEnd = 0;
  engine::PhysicsWorld& physics = run.store->session->world().GetService<engine::PhysicsWorld>();
  for (auto _ : state) {
    state.PauseTiming();
    PrepareRun(run);
    state.ResumeTiming();
    RunPass(run, f);
    state.PauseTiming();
    for (auto* piece : run.store->session->world().FindObjectsOfType<game::Sliceable>())
      if (piece->sliceCount > 0) ++cut;
    for (auto* tile : run.store->session->world().FindObjectsOfType<game::HexagonController>())
      if (tile->isTouched) ++sunk;
    pairsAtEnd = std::max(pairsAtEnd, physics.contactPairCount());
    state.ResumeTiming();
  }
  const double passes = static_cast<double>(state.iterations());
  state.counters["frame_mean_us"] = f.frames ? f.total / static_cast<double>(f.frames) * 1e6 : 0;
  state.counters["frame_max_us"] = f.worst * 1e6;
  state.counters["frame_max_at_z"] = f.worstZ;
  state.counters["frames"] = static_cast<double>(f.frames);
  state.counters["start_frame_max_us"] = f.start * 1e6;
  state.counters["jump_frame_max_us"] = f.jump * 1e6;
  state.counters["after_jump_frame_max_us"] = f.afterJump * 1e6;
  state.counters["finish_frame_max_us"] = f.finish * 1e6;
  state.counters["after_finish_frame_max_us"] = f.afterFinish * 1e6;
  state.counters["after_finish_others_max_us"] = f.afterFinishOthers * 1e6;
  state.counters["missed_finishes"] = f.missedFinishes;
  state.counters["customers"] = run.store->Customers();
  state.counters["pieces_per_pass"] = static_cast<double>(cut) / passes;
  state.counters["tiles_touched_per_pass"] = static_cast<double>(sunk) / passes;
  state.counters["warm_up_s"] = run.warmUpSeconds;
  state.counters["contact_pairs_at_end_max"] = static_cast<double>(pairsAtEnd);
  state.SetLabel("targets: mean under 300 us, no frame over 2000 us, the jump's frame under 1000 us");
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
