#pragma once

#include "platform/core/Transform.h"
#include "platform/tween/TransformProperty.h"
#include "platform/tween/TweenAnimator.h"

namespace engine {

// Hops a transform to an end point: straight across in x and z, with `jumps` arcs of height
// `power` over the straight line in y. The tween's ease runs the whole jump's clock; each
// arc rises with out-quad and falls back with its mirror.
class JumpAnimator final : public TweenAnimator {
 public:
  JumpAnimator(Transform& t, TransformProperty property, Vector3 end, float power, int jumps);

  void Start() override;
  void Apply(const TweenProgress& p) override;

 private:
  Transform* transform_;
  TransformProperty property_;
  Vector3 start_{};
  Vector3 end_;
  float power_;
  int jumps_;
};

}  // namespace engine
