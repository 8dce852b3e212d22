/*
 * Plays a shake laid out in full by the constructor, where ends_[i] holds the time swing i
 * finishes and offsets_[i] the angles it reaches. Start records the angles to shake around. Apply
 * finds the swing under way and eases between its neighbouring offsets, drawing no random numbers,
 * so the same progress and ease give the same pose.
 */
#include "platform/tween/ShakeAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"

namespace engine {

ShakeAnimator::ShakeAnimator(Transform& t, Random& random, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut)
    : transform_(&t) {
  // At least two: one swing away and the last one back to zero.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Fading swings last longer as they shrink; the lengths are scaled to fill the duration.
  std::vector<float> lengths(static_cast<size_t>(swings));
  float sum = 0.0f;
  for (int i = 0; i < swings; ++i) {
    // Four fading swings weigh 0.25, 0.5, 0.75 and 1, sum 2.5, so they end at 0.1, 0.3, 0.6 and 1.
    lengths[static_cast<size_t>(i)] = fadeOut ? static_cast<float>(i + 1) / static_cast<float>(swings) : 1.0f;
    sum += lengths[static_cast<size_t>(i)];
  }
  float at = 0.0f;
  for (float length : lengths) {
    at += length / sum;
    ends_.push_back(at);
  }
  // Rounding can leave the running sum just off 1.
  ends_.back() = 1.0f;

  // Strength 10 over four fading swings gives 10, 7.5 and 5, then the closing zero.
  const float decay = strength / static_cast<float>(swings);
  float magnitude = strength;
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < swings - 1; ++i) {
    // Each swing heads roughly back the way the last one came.
    if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
    Quaternion spin = Quaternion::AngleAxis(random.Range(-randomness, randomness), Vector3::Up());
    float radians = angle * Mathf::Deg2Rad;
    offsets_.push_back(spin * Vector3{magnitude * std::cos(radians), magnitude * std::sin(radians), 0.0f});
    if (fadeOut) magnitude -= decay;
  }
  offsets_.push_back(Vector3::Zero());
}

void ShakeAnimator::Start() { start_ = transform_->localEulerAngles(); }

void ShakeAnimator::Apply(const TweenProgress& p) {
  const float f = std::clamp(p.linear, 0.0f, 1.0f);
  // The first swing ending at or after f, so a time exactly on a boundary shows the finished
  // swing.
  size_t i = static_cast<size_t>(std::lower_bound(ends_.begin(), ends_.end(), f) - ends_.begin());
  i = std::min(i, ends_.size() - 1);
  const float begin = i == 0 ? 0.0f : ends_[i - 1];
  const float within = ends_[i] > begin ? (f - begin) / (ends_[i] - begin) : 1.0f;
  const Vector3 from = i == 0 ? Vector3::Zero() : offsets_[i - 1];
  const float eased = EvaluateEase(p.ease, within, *p.easeParams);
  transform_->SetLocalRotation(Quaternion::Euler(start_ + from + (offsets_[i] - from) * eased));
}

}  // namespace engine
