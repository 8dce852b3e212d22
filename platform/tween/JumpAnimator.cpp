/*
 * Start records where the transform stands, and Apply computes the full position from that record
 * each time, so errors do not build up between frames. Start must therefore run before Apply.
 */
#include "platform/tween/JumpAnimator.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpAnimator::JumpAnimator(Transform& t, TransformProperty property, Vector3 end, float power, int jumps)
    : transform_(&t), property_(property), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

void JumpAnimator::Start() { start_ = ReadProperty(*transform_, property_); }

void JumpAnimator::Apply(const TweenProgress& p) {
  const float u = p.eased;
  const Vector3 change = end_ - start_;
  Vector3 v = start_ + change * static_cast<float>(p.increments);
  v.x += change.x * u;
  v.z += change.z * u;
  v.y += change.y * EvaluateEase(Ease::OutQuad, u);
  // Each arc is two halves, up and down, of equal time.
  const int halves = 2 * jumps_;
  const float at = u * static_cast<float>(halves);
  // The clamp keeps u = 1 in the last half: with 2 jumps `at` is 4, half becomes 3 and f is 1, so
  // the arc adds 0 and the hop lands on the end.
  const int half = std::clamp(static_cast<int>(std::floor(at)), 0, halves - 1);
  const float f = at - static_cast<float>(half);
  v.y += power_ * EvaluateEase(Ease::OutQuad, half % 2 == 0 ? f : 1.0f - f);
  WriteProperty(*transform_, property_, v);
}

}  // namespace engine
