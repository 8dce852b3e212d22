/*
 * Moves a transform along straight or curved segments at an even speed for linear progress. Start
 * puts the current position in front of the points and fills lengths_ with the distance travelled
 * up to each sample. Apply turns progress into a distance, PointAtDistance finds the sample
 * stretch holding it, and PointOnSegment evaluates the path there. Start must run first, and once,
 * since each run inserts another point.
 */
#include "platform/tween/PathAnimator.h"

#include <algorithm>
#include <cmath>

namespace engine {

PathAnimator::PathAnimator(Transform& t, TransformProperty property, std::vector<Vector3> points, PathType type,
                           int resolution)
    : transform_(&t), property_(property), points_(std::move(points)), type_(type),
      resolution_(std::max(1, resolution)) {}

void PathAnimator::Start() {
  points_.insert(points_.begin(), ReadProperty(*transform_, property_));
  // Without given points there are no segments and no samples; lengths_ then holds a single 0 and
  // the loop is skipped.
  const size_t segments = points_.size() - 1;
  const size_t samples = segments * static_cast<size_t>(resolution_);
  lengths_.assign(samples + 1, 0.0f);
  Vector3 previous = points_.front();
  for (size_t i = 1; i <= samples; ++i) {
    // With resolution 10, sample 10 still belongs to segment 0 at t = 1, and sample 11 is segment
    // 1 at t = 0.1.
    size_t segment = std::min((i - 1) / static_cast<size_t>(resolution_), segments - 1);
    float t = static_cast<float>(i - segment * static_cast<size_t>(resolution_)) / static_cast<float>(resolution_);
    Vector3 p = PointOnSegment(segment, t);
    lengths_[i] = lengths_[i - 1] + Vector3::Distance(previous, p);
    previous = p;
  }
}

Vector3 PathAnimator::PointOnSegment(size_t segment, float t) const {
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
  // The ends continue straight on, so the curve leaves the first point towards the second.
  const size_t last = points_.size() - 1;
  Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2.0f - p1;
  float t2 = t * t, t3 = t2 * t;
  // A uniform Catmull-Rom curve: it passes through p1 at t = 0 and p2 at t = 1, while p0 and p3
  // only shape the tangents.
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
}

Vector3 PathAnimator::PointAtDistance(float distance) const {
  const float total = lengths_.back();
  if (total <= 0.0f) return points_.front();
  distance = std::clamp(distance, 0.0f, total);
  // The sample stretch holding this distance, then the curve's own parameter inside it.
  size_t i = static_cast<size_t>(std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance) - lengths_.begin());
  i = std::min(i, lengths_.size() - 1);
  float span = lengths_[i] - lengths_[i - 1];
  float within = span > 0.0f ? (distance - lengths_[i - 1]) / span : 0.0f;
  // Counted in segments: with resolution 10, i = 13 and within = 0.5 this is 1.25, a quarter into
  // segment 1.
  float param = (static_cast<float>(i - 1) + within) / static_cast<float>(resolution_);
  const size_t segments = points_.size() - 1;
  // At the path's end param equals the segment count; the cap turns that into t = 1 on the last
  // segment.
  size_t segment = std::min(static_cast<size_t>(param), segments - 1);
  return PointOnSegment(segment, param - static_cast<float>(segment));
}

void PathAnimator::Apply(const TweenProgress& p) {
  // Each increment moves the whole path by its start-to-end vector, so a repeat continues where
  // the previous one ended.
  Vector3 offset = (points_.back() - points_.front()) * static_cast<float>(p.increments);
  Vector3 at = points_.size() < 2 ? points_.front() : PointAtDistance(p.eased * lengths_.back());
  WriteProperty(*transform_, property_, at + offset);
}

}  // namespace engine
