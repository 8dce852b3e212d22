#pragma once

#include "platform/tween/TransformProperty.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

// Position, local position or scale as a whole. The busiest tweens of all: the property is
// part of the type, so a frame's write is one virtual call and no switch after it.
template <TransformProperty P>
class TransformVectorAnimator final : public ValueAnimator<Vector3> {
 public:
  TransformVectorAnimator(Transform& t, Vector3 end) : ValueAnimator(end), transform_(&t) {}

  void Apply(const TweenProgress& p) override { WriteProperty(*transform_, P, ValueAt(p)); }

 protected:
  Vector3 Read() const override { return ReadProperty(*transform_, P); }
  void Write(const Vector3& v) override { WriteProperty(*transform_, P, v); }

 private:
  Transform* transform_;
};

}  // namespace engine
