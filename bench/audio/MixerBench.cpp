// The software mixer under load: 32 voices, each at its own pitch (so every one resamples),
// mono and stereo clips, rendered 10 ms (480 frames) at a time as the sound card asks for it.
// Target: under 0.3 ms per 10 ms of audio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr size_t FRAMES_PER_10_MS = AudioMixer::SAMPLE_RATE / 100;

AudioClipRef Tone(int channels, float hz) {
  std::vector<float> samples(static_cast<size_t>(AudioClip::SAMPLE_RATE) * channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.1f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i / channels) / AudioClip::SAMPLE_RATE);
  return std::make_shared<const AudioClip>("tone", channels, std::move(samples));
}

void BM_Mix32PitchedVoices(benchmark::State& state) {
  World world;
  AudioMixer& mixer = world.GetService<AudioMixer>();
  mixer.SetClock(AudioClock::Pulled);
  AudioClipRef mono = Tone(1, 440.0f), stereo = Tone(2, 330.0f);
  for (int v = 0; v < 32; ++v) {
    AudioSourceId source = mixer.CreateSource();
    mixer.SetPitch(source, 0.7f + 0.02f * static_cast<float>(v));
    mixer.SetLoop(source, true);
    mixer.Play(source, v % 4 == 0 ? stereo : mono);
  }
  std::vector<float> buffer(FRAMES_PER_10_MS * AudioMixer::CHANNELS);
  for (auto _ : state) {
    mixer.Render(buffer.data(), FRAMES_PER_10_MS);
    benchmark::DoNotOptimize(buffer.data());
  }
  if (mixer.VoiceCount() != 32) state.SkipWithError("voices ended early");
  state.counters["per_10ms_of_audio"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("32 voices, pitch 0.7-1.32; target < 0.3 ms per 10 ms");
}
BENCHMARK(BM_Mix32PitchedVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
