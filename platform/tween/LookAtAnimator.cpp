/*
 * Derives the end angles from the direction to the point, keeping the current angles when the two
 * positions practically coincide.
 */
#include "platform/tween/LookAtAnimator.h"

namespace engine {

Vector3 LookAtAnimator::ResolveEnd(const Vector3& current) const {
  Vector3 towards = point_ - transform().position();
  if (towards.SqrMagnitude() < 1e-12f) return current;
  return Quaternion::LookRotation(towards, up_).EulerAngles();
}

}  // namespace engine
