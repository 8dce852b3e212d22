#include "platform/tween/TransformAxisAnimator.h"

namespace engine {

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

}  // namespace engine
