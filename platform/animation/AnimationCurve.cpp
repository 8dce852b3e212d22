/*
 * Evaluates keyframed curves. Tangents are computed once in the constructor, and only for smooth
 * curves, so Evaluate just finds the surrounding keys and blends.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys, bool smooth, float wrapLength)
    : keys_(std::move(keys)), smooth_(smooth) {
  if (smooth_) ComputeTangents(wrapLength);
}

void AnimationCurve::ComputeTangents(float wrapLength) {
  const size_t n = keys_.size();
  if (n < 2) return;
  const bool wraps = wrapLength > 0.0f && n > 2 && keys_.front().time == 0.0f && keys_.back().time == wrapLength &&
                     keys_.front().value == keys_.back().value;
  auto slope = [](const Key& a, const Key& b, float shift) { return (b.value - a.value) / (b.time + shift - a.time); };
  for (size_t i = 0; i < n; ++i) {
    Key& k = keys_[i];
    if (i > 0 && i + 1 < n) k.tangent = slope(keys_[i - 1], keys_[i + 1], 0.0f);
    else if (wraps) k.tangent = (keys_[1].value - keys_[n - 2].value) / (keys_[1].time + wrapLength - keys_[n - 2].time);
    else k.tangent = i == 0 ? slope(keys_[0], keys_[1], 0.0f) : slope(keys_[n - 2], keys_[n - 1], 0.0f);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns leave `time` strictly inside the keys, so `next` has a predecessor and
  // `span` is positive.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  float u = (time - a.time) / span;
  if (!smooth_) return a.value + (b.value - a.value) * u;
  // Cubic Hermite between the two keys.
  float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.tangent + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * span * b.tangent;
}

}  // namespace engine
