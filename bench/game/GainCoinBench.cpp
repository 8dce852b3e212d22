// GainCoin end to end, in the real headless game in play: the call (the count of the play, the
// coin effect, the counter's tween, a flying coin, the stored balance written to the save),
// then what the frames after it cost more than frames without it while the flying coin and
// the counter run (two seconds, past the longest of them). The store is kept quiet (no
// customers come in) so that the difference is GainCoin's alone; windows with and without a
// coin alternate so that any drift falls on both. Target: under 50 us of frame time in all.
//
// Two saves: in memory, and a file on disk as the game keeps it. On disk the balance reaches the
// file from the store's own thread during the frames after the call, as in the game; the
// figures are the main thread's, and the end checks that the file holds every coin.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "GameBench.h"
#include "persistence/PlayerPreferences.h"

namespace {

using namespace gamebench;

constexpr int WINDOW_FRAMES = 120;
constexpr int WARM_UP_FRAMES = 240;
constexpr int COIN = 2;

double WindowSeconds(app::GameSession& session) {
  double seconds = 0;
  for (int i = 0; i < WINDOW_FRAMES; ++i) {
    const auto start = Clock::now();
    session.Frame(FRAME);
    seconds += SecondsSince(start);
  }
  return seconds;
}

std::shared_ptr<engine::KeyValueStore> SaveFor(bool onDisk, const std::filesystem::path& folder) {
  if (!onDisk) return MemorySave();
  std::filesystem::remove_all(folder);
  return std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(folder / "save.db"));
}

// The balance as a second look at the save file finds it.
int StoredInFile(const std::filesystem::path& folder) {
  return engine::KeyValueStore::Open(folder / "save.db").GetInt(game::PlayerPreferences::COIN);
}

void BM_GainCoin(benchmark::State& state) {
  const bool onDisk = state.range(0) != 0;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aisle-runner-gaincoin-bench";
  {
    app::GameSession session(1, AR_TEST_ASSETS, SaveFor(onDisk, folder));
    if (const std::string error = StartPlay(session); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    GameplayManager* gameplay = Gameplay(session);
    // No spawn passes: nobody walks in to change the cost of a frame between windows.
    gameplay->StopAllRoutines();
    for (int i = 0; i < WARM_UP_FRAMES; ++i) session.Frame(FRAME);

    auto& prefs = game::PlayerPreferences::Of(session.world());
    const int storedBefore = prefs.store().GetInt(game::PlayerPreferences::COIN);
    const int countedBefore = gameplay->numCoins;
    std::vector<double> extras;
    double calls = 0, baselines = 0;
    for (auto _ : state) {
      const double without = WindowSeconds(session);
      const auto start = Clock::now();
      gameplay->GainCoin(gameplay->player->transform().position(), COIN);
      const double call = SecondsSince(start);
      const double with = WindowSeconds(session);
      state.SetIterationTime(call);
      calls += call;
      baselines += without;
      extras.push_back(with - without);
    }
    const int gains = static_cast<int>(state.iterations());
    if (prefs.store().GetInt(game::PlayerPreferences::COIN) != storedBefore + COIN * gains ||
        gameplay->numCoins != countedBefore + COIN * gains) {
      state.SkipWithError("the coins did not all reach the count and the save");
      return;
    }
    if (onDisk && (!prefs.store().Flush() || StoredInFile(folder) != storedBefore + COIN * gains)) {
      state.SkipWithError("the coins did not all reach the save file");
      return;
    }
    double extra = 0;
    for (double e : extras) extra += e;
    extra /= gains;
    std::sort(extras.begin(), extras.end());
    state.counters["call_us"] = calls / gains * 1e6;
    state.counters["extra_frames_us_mean"] = extra * 1e6;
    state.counters["extra_frames_us_median"] = extras[extras.size() / 2] * 1e6;
    state.counters["end_to_end_us"] = (calls / gains + extra) * 1e6;
    state.counters["baseline_frame_us"] = baselines / gains / WINDOW_FRAMES * 1e6;
    state.SetLabel(onDisk ? "save on disk; target: end to end under 50 us" : "save in memory; target: end to end under 50 us");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GainCoin)->ArgName("save_on_disk")->Arg(0)->Arg(1)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
