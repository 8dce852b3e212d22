// Feeds any document to the reader of animator controllers. A bad one is a DataError and
// nothing else; a good one refers only to what it holds (states, clips, parameters, parts), and
// its clips sample to finite poses over their whole length and past it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/resources/DataError.h"

using namespace engine;

namespace {

// The default argument is evaluated at the call, so the message gives the line of the failed
// check, not of this function. The abort is what the fuzzer records as a crash.
void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "AnimationFuzz.cpp:%d: an accepted animator controller breaks its promise\n", line);
  std::abort();
}

// With a count of 0 no index passes, so a reference into an empty list is refused.
bool IndexOf(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

void CheckTransitions(const AnimatorController& c, const AnimatorLayer& layer,
                      const std::vector<AnimatorTransition>& transitions) {
  for (const AnimatorTransition& t : transitions) {
    Require(IndexOf(t.to, layer.states.size()));
    // A transition needs something to trigger it: at least one condition or an exit time.
    Require(!t.conditions.empty() || t.hasExitTime);
    Require(std::isfinite(t.exitTime) && std::isfinite(t.duration) && std::isfinite(t.offset));
    for (const AnimatorCondition& condition : t.conditions) Require(IndexOf(condition.parameter, c.parameters.size()));
  }
}

void SampleClip(const AnimationClip& clip, size_t parts) {
  Require(std::isfinite(clip.length) && clip.length > 0.0f);
  std::vector<float> pose(parts * PART_CHANNELS, 0.0f);
  // Sample gets a bare pointer without a size, so the part numbers are checked before anything is
  // written to the pose.
  for (const AnimationClip::Track& track : clip.tracks) Require(IndexOf(track.part, parts));
  // These are multiples of the clip's length: for a clip of 2 seconds, 2.7 means 5.4 seconds. The
  // values above 1 test that LocalTime brings late times back into the clip, both ends included.
  for (double elapsed : {0.0, 0.013, 0.25, 0.5, 0.77, 1.0, 2.7, 1e6}) {
    const float t = clip.LocalTime(elapsed * clip.length);
    Require(std::isfinite(t) && t >= 0.0f && t <= clip.length);
    clip.Sample(t, pose.data());
    for (float v : pose) Require(std::isfinite(v));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const AnimatorController> controller;
  try {
    // Only DataError counts as a refusal; another exception type escapes and is reported as a
    // crash.
    controller = AnimatorController::Parse(text, "Animation/Fuzzed");
  } catch (const DataError&) {
    return 0;
  }
  const AnimatorController& c = *controller;
  Require(!c.layers.empty());
  for (const AnimatorLayer& layer : c.layers) {
    // This also rules out a layer without states.
    Require(IndexOf(layer.defaultState, layer.states.size()));
    Require(layer.partMask.size() == c.parts.size());
    for (const AnimatorState& state : layer.states) {
      // A clip of -1 marks a state that plays none.
      Require(state.clip == -1 || IndexOf(state.clip, c.clips.size()));
      Require(std::isfinite(state.speed));
      CheckTransitions(c, layer, state.transitions);
    }
    CheckTransitions(c, layer, layer.anyStateTransitions);
  }
  // Clips are sampled from the controller's own list, so one that no state uses is covered too.
  for (const AnimationClip& clip : c.clips) SampleClip(clip, c.parts.size());
  return 0;
}
