/*
 * Carries position, scale and rotation between a Transform and the animators that tween them.
 * Rotation is handled as Euler angles: EffectiveEnd settles how far each axis turns, and
 * LookAtAnimator works out its end angles from the direction to its point.
 */
#include "platform/tween/TransformAnimators.h"

namespace engine {

Vector3 ReadProperty(const Transform& t, TransformProperty property) {
  switch (property) {
    case TransformProperty::Position: return t.position();
    case TransformProperty::LocalPosition: return t.localPosition();
    case TransformProperty::LocalScale: return t.localScale();
  }
  return {};
}

void WriteProperty(Transform& t, TransformProperty property, Vector3 value) {
  switch (property) {
    case TransformProperty::Position: t.SetPosition(value); break;
    case TransformProperty::LocalPosition: t.SetLocalPosition(value); break;
    case TransformProperty::LocalScale: t.SetLocalScale(value); break;
  }
}

// Returns a reference into the caller's vector, which lets Write assign through it; anything but 0
// or 1 means z.
static float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

float TransformAxisAnimator::Read() const {
  Vector3 v = ReadProperty(*transform_, property_);
  return Axis(v, axis_);
}

void TransformAxisAnimator::Write(const float& value) {
  // The other axes are read back every time: another tween may be moving them.
  Vector3 v = ReadProperty(*transform_, property_);
  Axis(v, axis_) = value;
  WriteProperty(*transform_, property_, v);
}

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
  // Otherwise the end is moved to within half a turn of the start: from 350 to 10 the difference
  // is 20, so the tween runs to 370 instead of back through 340 degrees.
  if (mode_ == RotateMode::FastBeyond360 || relative()) return end;
  return start + Vector3{Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                         Mathf::DeltaAngle(start.z, end.z)};
}

Vector3 LookAtAnimator::ResolveEnd(const Vector3& current) const {
  Vector3 towards = point_ - transform().position();
  // A point within about a millionth of a unit gives no usable direction, so the rotation stays as
  // it is.
  if (towards.SqrMagnitude() < 1e-12f) return current;
  return Quaternion::LookRotation(towards, up_).EulerAngles();
}

}  // namespace engine
