/*
 * Supplies the angle reading, writing and end adjustment that ValueAnimator needs to tween a
 * rotation. LookAtAnimator builds on it and replaces only how the end is resolved.
 */
#pragma once

#include "platform/core/Transform.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

// Rotation by Euler angles (degrees), interpolated axis by axis.
class RotateAnimator : public ValueAnimator<Vector3> {
 public:
  RotateAnimator(Transform& t, bool local, Vector3 endEuler, RotateMode mode)
      : ValueAnimator(endEuler), transform_(&t), local_(local), mode_(mode) {}

 protected:
  Vector3 Read() const override;
  void Write(const Vector3& euler) override;
  Vector3 EffectiveEnd(const Vector3& start, const Vector3& end) const override;
  // Gives subclasses the transform without letting them point it elsewhere.
  Transform& transform() const { return *transform_; }

 private:
  // Not owned; the transform must be alive whenever Read or Write runs.
  Transform* transform_;
  bool local_;
  RotateMode mode_;
};

}  // namespace engine
