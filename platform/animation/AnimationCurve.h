#pragma once

#include <vector>

namespace engine {

// A value over time through keyframes. Smooth curves pass through every key with Catmull-Rom
// tangents (so a swing does not stop dead at its middle keys); linear ones join keys by lines.
// Before the first key and after the last the value holds.
class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float tangent = 0.0f;  // slope at the key, per second
  };

  AnimationCurve() = default;
  // Keys sorted by time. With `wrapLength` > 0 and equal keys at 0 and at wrapLength, the
  // tangents at both ends see across the seam, so a looping swing turns smoothly through it.
  AnimationCurve(std::vector<Key> keys, bool smooth, float wrapLength = 0.0f);

  float Evaluate(float time) const;
  bool empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }

 private:
  void ComputeTangents(float wrapLength);

  std::vector<Key> keys_;
  bool smooth_ = true;
};

}  // namespace engine
