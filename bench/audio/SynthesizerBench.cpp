// What a sound definition costs to turn into samples when the game loads it: a short effect
// and an 8.6 s stereo music loop of three layers. Reported per second of synthesized audio,
// so the start-up cost of a set of tracks reads off directly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSynthesizer.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

void Synthesize(benchmark::State& state, const char* path) {
  World world;
  auto& resources = world.GetService<Resources>();
  resources.SetRoot(AR_TEST_ASSETS);
  SoundDefinition definition = SoundDefinition::Parse(resources.LoadText(std::string(path) + ".json"), path);
  double seconds = 0.0;
  for (auto _ : state) {
    AudioClipRef clip = AudioSynthesizer::Synthesize(definition, path);
    seconds += clip->length();
    benchmark::DoNotOptimize(clip.get());
  }
  state.counters["per_second_of_audio"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SynthesizeEffect(benchmark::State& state) { Synthesize(state, "Audio/Sfx/Pop"); }
void BM_SynthesizeLongestEffect(benchmark::State& state) { Synthesize(state, "Audio/Sfx/GreenWin"); }
void BM_SynthesizeMusicLoop(benchmark::State& state) { Synthesize(state, "Audio/Music/IdleMusic"); }
BENCHMARK(BM_SynthesizeEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SynthesizeLongestEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

// An effect is synthesized on the game thread the first time it is played: what that costs for
// every effect the game ships, the slowest one apart, since it is the longest hitch a frame
// can take for it.
void BM_FirstPlayOfEveryEffect(benchmark::State& state) {
  World world;
  auto& resources = world.GetService<Resources>();
  resources.SetRoot(AR_TEST_ASSETS);
  std::vector<std::pair<std::string, SoundDefinition>> effects;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(AR_TEST_ASSETS) / "Audio/Sfx")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "Audio/Sfx/" + entry.path().stem().string();
    effects.emplace_back(path, SoundDefinition::Parse(resources.LoadText(path + ".json"), path));
  }
  // Each effect's best time over the runs, so a busy machine's stalls do not pick the slowest.
  std::vector<double> best(effects.size(), 1e9);
  for (auto _ : state) {
    for (size_t i = 0; i < effects.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      AudioClipRef clip = AudioSynthesizer::Synthesize(effects[i].second, effects[i].first);
      benchmark::DoNotOptimize(clip.get());
      best[i] = std::min(best[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  const size_t slowest = static_cast<size_t>(std::max_element(best.begin(), best.end()) - best.begin());
  state.counters["effects"] = static_cast<double>(effects.size());
  state.counters["slowest_us"] = best[slowest] * 1e6;
  state.SetLabel("time is all effects once; slowest: " + effects[slowest].first);
}
BENCHMARK(BM_FirstPlayOfEveryEffect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
