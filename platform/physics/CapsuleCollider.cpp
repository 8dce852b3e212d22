/*
 * Derives a world-space capsule, two end points and a radius, from the object's transform; the
 * triangles and extremes are both built from it.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/detail/Tessellation.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // An axis outside the enum would index past the scales in worldCapsule.
  direction_ = Mathf::Clamp(axis, static_cast<int>(X), static_cast<int>(Z));
  GeometryChanged();
}

WorldCapsule CapsuleCollider::worldCapsule() const {
  Vector3 s = transform().lossyScale();
  const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  const float along = scales[direction_];
  // A capsule stays round, so the larger of the two cross scales widens it both ways.
  const float across = std::max(scales[(direction_ + 1) % 3], scales[(direction_ + 2) % 3]);
  const float radius = std::fabs(radius_) * across;
  // Height includes the caps: height 2 and radius 0.5 leave 0.5 either side of the centre.
  // Anything shorter than its two caps becomes a sphere.
  const float halfSegment = std::max(0.0f, std::fabs(height_) * along * 0.5f - radius);
  Vector3 axis = direction_ == X ? Vector3::Right() : direction_ == Y ? Vector3::Up() : Vector3::Forward();
  axis = transform().rotation() * axis;
  Vector3 c = worldCenter();
  return {c - axis * halfSegment, c + axis * halfSegment, radius};
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& out) const {
  AppendCapsuleTriangles(worldCapsule(), out);
}

void CapsuleCollider::AppendWorldExtremes(std::vector<Vector3>& out) const {
  WorldCapsule capsule = worldCapsule();
  // Opposite corners of a cube around each cap, enough for axis-aligned bounds though not on the
  // surface.
  Vector3 r{capsule.radius, capsule.radius, capsule.radius};
  for (Vector3 end : {capsule.point0, capsule.point1}) {
    out.push_back(end - r);
    out.push_back(end + r);
  }
}

}  // namespace engine
