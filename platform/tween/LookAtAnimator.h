#pragma once

#include "platform/tween/RotateAnimator.h"

namespace engine {

// Turns the transform, the shortest way, to face a world point seen from where it stands when
// the tween starts.
class LookAtAnimator final : public RotateAnimator {
 public:
  LookAtAnimator(Transform& t, Vector3 point, Vector3 up)
      : RotateAnimator(t, false, Vector3{}, RotateMode::Fast), point_(point), up_(up) {}

 protected:
  Vector3 ResolveEnd(const Vector3& current) const override;

 private:
  Vector3 point_;
  Vector3 up_;
};

}  // namespace engine
