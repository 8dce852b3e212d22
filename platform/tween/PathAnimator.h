#pragma once

#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/TransformProperty.h"
#include "platform/tween/TweenAnimator.h"
#include "platform/tween/TweenOptions.h"

namespace engine {

// Moves a transform along a path from where it stands through the given points, at an even
// speed: the path is measured with `resolution` samples per segment.
class PathAnimator final : public TweenAnimator {
 public:
  PathAnimator(Transform& t, TransformProperty property, std::vector<Vector3> points, PathType type, int resolution);

  void Start() override;
  void Apply(const TweenProgress& p) override;

 private:
  Vector3 PointOnSegment(size_t segment, float t) const;
  Vector3 PointAtDistance(float distance) const;

  Transform* transform_;
  TransformProperty property_;
  std::vector<Vector3> points_;  // the start is put in front when the tween starts
  PathType type_;
  int resolution_;
  std::vector<float> lengths_;  // path length up to each sample
};

}  // namespace engine
