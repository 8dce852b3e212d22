/*
 * Reads and writes a transform's Euler angles in local or world space, and chooses the end angles
 * so that a plain rotation takes the short way round.
 */
#include "platform/tween/RotateAnimator.h"

namespace engine {

Vector3 RotateAnimator::Read() const {
  return local_ ? transform_->localEulerAngles() : transform_->eulerAngles();
}

void RotateAnimator::Write(const Vector3& euler) {
  if (local_)
    transform_->SetLocalRotation(Quaternion::Euler(euler));
  else
    transform_->SetRotation(Quaternion::Euler(euler));
}

Vector3 RotateAnimator::EffectiveEnd(const Vector3& start, const Vector3& end) const {
  // These ends are kept as given, so a turn of 720 degrees is not reduced to nothing.
  if (mode_ == RotateMode::FastBeyond360 || relative()) return end;
  // From 350 to 10, DeltaAngle gives 20, so the end becomes 370 and the turn does not run back
  // through 340 degrees.
  return start + Vector3{Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                         Mathf::DeltaAngle(start.z, end.z)};
}

}  // namespace engine
