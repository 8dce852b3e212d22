#pragma once

#include "platform/tween/TransformProperty.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

// Position, local position or scale as a whole.
class TransformVectorAnimator final : public ValueAnimator<Vector3> {
 public:
  TransformVectorAnimator(Transform& t, TransformProperty property, Vector3 end)
      : ValueAnimator(end), transform_(&t), property_(property) {}

  // The busiest tweens of all: written without a second virtual call.
  void Apply(const TweenProgress& p) override { WriteProperty(*transform_, property_, ValueAt(p)); }

 protected:
  Vector3 Read() const override { return ReadProperty(*transform_, property_); }
  void Write(const Vector3& v) override { WriteProperty(*transform_, property_, v); }

 private:
  Transform* transform_;
  TransformProperty property_;
};

}  // namespace engine
