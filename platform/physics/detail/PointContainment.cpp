/*
 * Tests a world point against a collider by switching on its kind: a box by its local axes, a
 * sphere or capsule by distance to a core segment, a mesh by its face planes.
 */
#include "platform/physics/detail/PointContainment.h"

#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {

bool InBox(const WorldBox& box, Vector3 p, float tolerance) {
  // Undoing the rotation lines the box up with the axes, so half extent 0.5 and tolerance 0.001
  // accept local x from -0.501 to 0.501.
  Vector3 local = Quaternion::Inverse(box.rotation) * (p - box.center);
  return std::fabs(local.x) <= box.halfExtents.x + tolerance && std::fabs(local.y) <= box.halfExtents.y + tolerance &&
         std::fabs(local.z) <= box.halfExtents.z + tolerance;
}

bool InCapsule(const WorldCapsule& capsule, Vector3 p, float tolerance) {
  Vector3 span = capsule.point1 - capsule.point0;
  float length2 = span.SqrMagnitude();
  // Clamping keeps the nearest point on the segment; zero length takes t = 0, avoiding a division
  // by zero.
  float t = length2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - capsule.point0, span) / length2) : 0.0f;
  Vector3 nearest = capsule.point0 + span * t;
  float reach = capsule.radius + tolerance;
  return (p - nearest).SqrMagnitude() <= reach * reach;
}

// Inside a convex surface: behind every face.
bool InHull(const MeshCollider& mesh, Vector3 p, float tolerance) {
  std::vector<Vector3> triangles;
  mesh.AppendWorldTriangles(triangles);
  // Without faces the loop would reject nothing and every point would count as inside.
  if (triangles.empty()) return false;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // The normal must point outward, so triangle winding matters; unit length makes the dot
    // product a distance comparable with tolerance.
    Vector3 n = Vector3::Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]).Normalized();
    if (Vector3::Dot(n, p - triangles[i]) > tolerance) return false;
  }
  return true;
}

}  // namespace

bool ContainsPoint(const Collider& collider, Vector3 point, float tolerance) {
  switch (collider.kind()) {
    case ColliderKind::Box:
      return InBox(static_cast<const BoxCollider&>(collider).worldBox(), point, tolerance);
    case ColliderKind::Capsule:
      return InCapsule(static_cast<const CapsuleCollider&>(collider).worldCapsule(), point, tolerance);
    case ColliderKind::Sphere: {
      WorldSphere s = static_cast<const SphereCollider&>(collider).worldSphere();
      // Equal end points reduce the capsule to a sphere.
      return InCapsule({s.center, s.center, s.radius}, point, tolerance);
    }
    case ColliderKind::Mesh:
      return InHull(static_cast<const MeshCollider&>(collider), point, tolerance);
  }
  return false;
}

}  // namespace engine
