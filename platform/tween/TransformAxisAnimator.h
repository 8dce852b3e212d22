#pragma once

#include "platform/tween/TransformProperty.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

// One axis of a position or scale; the other two stay free for other tweens.
class TransformAxisAnimator final : public ValueAnimator<float> {
 public:
  TransformAxisAnimator(Transform& t, TransformProperty property, int axis, float end)
      : ValueAnimator(end), transform_(&t), property_(property), axis_(axis) {}

 protected:
  float Read() const override;
  void Write(const float& v) override;

 private:
  Transform* transform_;
  TransformProperty property_;
  int axis_;  // 0 x, 1 y, 2 z
};

}  // namespace engine
