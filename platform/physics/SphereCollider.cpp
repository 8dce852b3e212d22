/*
 * Gives a sphere collider its world-space form: worldSphere applies the object's scale to the
 * radius, and the triangles and bounds are both built from its result.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/Tessellation.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  GeometryChanged();
}

WorldSphere SphereCollider::worldSphere() const {
  Vector3 s = transform().lossyScale();
  // Absolute values keep mirrored objects valid: a scale of (1, -3, 2) with radius 0.5 gives 1.5.
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {worldCenter(), std::fabs(radius_) * scale};
}

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& out) const {
  WorldSphere sphere = worldSphere();
  // A capsule whose two end points coincide is a sphere, so the capsule tessellation is reused.
  AppendCapsuleTriangles({sphere.center, sphere.center, sphere.radius}, out);
}

void SphereCollider::AppendWorldExtremes(std::vector<Vector3>& out) const {
  WorldSphere sphere = worldSphere();
  Vector3 r{sphere.radius, sphere.radius, sphere.radius};
  // Two opposite corners are enough to span the box, and rotation does not affect them.
  out.push_back(sphere.center - r);
  out.push_back(sphere.center + r);
}

}  // namespace engine
