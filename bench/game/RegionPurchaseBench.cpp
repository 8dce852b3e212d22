// Buying a region in the real headless game: the player stands on the marker with the price in
// hand, the region opens two seconds later and the navigation data is rebuilt a second after
// that for the floor its fences gave up. Every frame from stepping on until the rebuild is done
// is timed; the slowest one is the figure. Target: no frame over 4 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GameBench.h"
#include "persistence/PlayerPreferences.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/RigidBody.h"
#include "store/RegionController.h"

namespace {

using namespace gamebench;

// The marker's wait, the rebuild's delay, and time for its tiles to come in.
constexpr float WATCHED_SECONDS = 5.0f;

void BM_BuyRegion(benchmark::State& state) {
  const size_t index = static_cast<size_t>(state.range(0));
  double slowest = 0, purchaseFrame = 0, rebuildFrame = 0, frames = 0;
  for (auto _ : state) {
    app::GameSession session(1, AR_TEST_ASSETS, MemorySave());
    const std::string error = StartPlay(session);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    GameplayManager* gameplay = Gameplay(session);
    WorldManager* worlds = Worlds(session);
    if (index >= worlds->regions.size()) {
      state.SkipWithError("the level has fewer regions");
      return;
    }
    game::RegionController& region = *worlds->regions[index];
    game::PlayerPreferences::Of(session.world()).UpdateCoins(region.price);
    const auto before = gameplay->navigationSurface->lastBuild();
    gameplay->player->transform().SetPosition(region.BuyPoint());
    gameplay->playerRigidbody->SetVelocity(engine::Vector3::Zero());
    bool rebuilt = false;
    for (int i = 0; i < static_cast<int>(WATCHED_SECONDS / FRAME); ++i) {
      const bool wasOpen = region.isActivated;
      const auto start = Clock::now();
      session.Frame(FRAME);
      const double seconds = SecondsSince(start);
      slowest = std::max(slowest, seconds);
      ++frames;
      if (!wasOpen && region.isActivated) purchaseFrame = std::max(purchaseFrame, seconds);
      const auto& build = gameplay->navigationSurface->lastBuild();
      if (!rebuilt && (build.tilesBuilt != before.tilesBuilt || build.polygons != before.polygons)) {
        rebuilt = true;
        rebuildFrame = std::max(rebuildFrame, seconds);
      }
    }
    if (!region.isActivated || !rebuilt) {
      state.SkipWithError("the region was not bought and rebuilt in time");
      return;
    }
    state.SetIterationTime(slowest);
  }
  state.counters["slowest_frame_ms"] = slowest * 1e3;
  state.counters["purchase_frame_ms"] = purchaseFrame * 1e3;
  state.counters["rebuild_frame_ms"] = rebuildFrame * 1e3;
  state.counters["frames_watched"] = frames;
  state.SetLabel("target: no frame over 4 ms");
}

BENCHMARK(BM_BuyRegion)->DenseRange(0, 4)->ArgName("region")->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
