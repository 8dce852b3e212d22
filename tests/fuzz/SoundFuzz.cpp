// Feeds any document to the reader of sound definitions. A bad one is a DataError and nothing
// else; a good one holds only parameters the synthesizer can play (finite, in their ranges),
// and a short one renders to finite samples and makes a clip.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/AudioSynthesizer.h"
#include "platform/audio/SoundDefinition.h"
#include "platform/resources/DataError.h"

using namespace engine;

namespace {

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "SoundFuzz.cpp:%d: an accepted sound definition breaks its promise\n", line);
  std::abort();
}

bool Within(float v, float min, float max) { return std::isfinite(v) && v >= min && v <= max; }

// Rendering costs its length: only sounds of a few seconds are rendered here.
constexpr double RENDERED_SECONDS = 2.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SoundDefinition def;
  try {
    def = SoundDefinition::Parse(text, "Audio/Fuzzed");
  } catch (const DataError&) {
    return 0;
  }
  Require(Within(def.tempo, 1.0f, 1000.0f) && Within(def.volume, 0.0f, 4.0f) && Within(def.length, 0.0f, 1e4f));
  Require(!def.layers.empty());
  for (const SoundLayer& layer : def.layers) {
    Require(!layer.notes.empty() && layer.repeat >= 1);
    Require(Within(layer.duty, 0.01f, 0.99f) && Within(layer.pan, -1.0f, 1.0f) && Within(layer.start, 0.0f, 1e4f));
    Require(Within(layer.envelope.attack, 0.0f, 60.0f) && Within(layer.envelope.release, 0.0f, 60.0f));
    for (const SoundNote& note : layer.notes) {
      Require(Within(note.length, 1e-4f, 1e4f) && Within(note.velocity, 0.0f, 1.0f));
      Require(note.rest || Within(note.midi, 0.0f, 143.0f));
    }
    Require(std::isfinite(layer.LengthInBeats()));
  }
  Require(def.Seconds() <= SoundDefinition::MAX_SECONDS);
  if (def.Seconds() > RENDERED_SECONDS) return 0;
  const std::vector<float> samples = AudioSynthesizer::Render(def);
  const size_t channels = def.IsStereo() ? 2 : 1;
  Require(samples.size() % channels == 0);
  for (float s : samples) Require(std::isfinite(s));
  Require(AudioSynthesizer::Synthesize(def, "Audio/Fuzzed")->frames() == samples.size() / channels);
  return 0;
}
