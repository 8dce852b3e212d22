// What a sound definition costs to turn into samples when the game loads it: a short effect
// and an 8.6 s stereo music loop of three layers. Reported per second of synthesized audio,
// so the start-up cost of a set of tracks reads off directly.
#include <benchmark/benchmark.h>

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
void BM_SynthesizeMusicLoop(benchmark::State& state) { Synthesize(state, "Audio/Music/IdleMusic"); }
BENCHMARK(BM_SynthesizeEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
