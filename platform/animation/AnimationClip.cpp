/*
 * Maps elapsed state time to clip time and samples the animated channels into a pose array.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With length 2, a looping clip maps 5 to 1 and -0.5 to 1.5; without looping, 5 gives 2.
float AnimationClip::LocalTime(double elapsed) const {
  if (!loop) return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
  double wrapped = std::fmod(elapsed, static_cast<double>(length));
  return static_cast<float>(wrapped < 0.0 ? wrapped + length : wrapped);
}

void AnimationClip::Sample(float time, float* pose) const {
  for (const Track& track : tracks) {
    float* part = pose + static_cast<size_t>(track.part) * PART_CHANNELS;
    for (int c = 0; c < PART_CHANNELS; ++c)
      if (track.channelMask & (1u << c)) part[c] = track.curves[c].Evaluate(time);
  }
}

}  // namespace engine
