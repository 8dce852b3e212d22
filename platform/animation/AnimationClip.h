#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace engine {

// What a clip moves on each part of a figure: Euler angles in degrees added on top of the
// part's rest rotation, and an offset from its rest position.
enum class PartChannel : uint8_t { RotationX, RotationY, RotationZ, PositionX, PositionY, PositionZ };
inline constexpr int PART_CHANNELS = 6;

// A call a clip makes at a moment of its timeline: footsteps, for instance, carry 1 for the
// left foot and 2 for the right.
struct ClipEvent {
  float time = 0.0f;  // seconds into the clip
  std::string function;
  int intParameter = 0;
};

// A procedural clip: keyframed curves per named part of a figure, plus events.
struct AnimationClip {
  struct Track {
    int part = 0;  // index into the controller's part names
    std::array<AnimationCurve, PART_CHANNELS> curves;
    uint8_t channelMask = 0;  // bit c set: curves[c] is animated
  };

  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = true;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // sorted by time

  // The clip's own time for a state that has played `elapsed` seconds: wrapped when it loops,
  // held at the end when it does not.
  float LocalTime(double elapsed) const;
  // Writes the channels this clip animates at clip time `time` into `pose`, which holds
  // PART_CHANNELS values per part; channels it does not animate are left as they are.
  void Sample(float time, float* pose) const;
};

}  // namespace engine
