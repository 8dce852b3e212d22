#pragma once

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenAnimator.h"

namespace engine {

// Shakes a transform's local rotation through random angles around where it started and
// back there at the end. `vibrato` is the number of swings per second, `strength` the largest
// angle in degrees, `randomness` (0..180) how far each swing strays from the opposite of the
// last; with `fadeOut` the swings shrink and slow down towards the end. The tween's ease
// shapes every swing.
class ShakeAnimator final : public TweenAnimator {
 public:
  ShakeAnimator(Transform& t, Random& random, float duration, float strength, int vibrato, float randomness,
                bool fadeOut);

  void Start() override;
  void Apply(const TweenProgress& p) override;

 private:
  Transform* transform_;
  Vector3 start_{};
  std::vector<Vector3> offsets_;  // Euler offsets from the start, one per swing; the last is zero
  std::vector<float> ends_;       // where each swing ends, as a fraction of the whole shake
};

}  // namespace engine
