/*
 * Turns a floor object into world-space triangles plus one point beneath its top. A box collider
 * on the object takes precedence over the component's own box. Triangles are appended, so one list
 * can gather several shapes, but `inside` is overwritten and belongs to this floor alone.
 */
#include "platform/navigation/NavigationFloor.h"

#include "platform/physics/BoxCollider.h"

namespace engine {

namespace {

// Inside a box, or just below it when it is flat, so its top faces up.
Vector3 PointInside(Vector3 center, Vector3 up, float halfHeight) {
  return center - up * (halfHeight > 1e-4f ? halfHeight * 0.5f : 0.01f);
}

void AppendBox(const Transform& t, Vector3 center, Vector3 size, std::vector<Vector3>& out) {
  Vector3 h = size * 0.5f;
  auto corner = [&](float sx, float sy, float sz) {
    return t.TransformPoint(center + Vector3{h.x * sx, h.y * sy, h.z * sz});
  };
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) { out.insert(out.end(), {a, b, c, a, c, d}); };
  Vector3 p000 = corner(-1, -1, -1), p100 = corner(1, -1, -1), p010 = corner(-1, 1, -1), p110 = corner(1, 1, -1);
  Vector3 p001 = corner(-1, -1, 1), p101 = corner(1, -1, 1), p011 = corner(-1, 1, 1), p111 = corner(1, 1, 1);
  quad(p010, p011, p111, p110);  // top
  // On a flat box the bottom would coincide with the top and, seen from the point below, count as
  // a second upward face.
  if (size.y <= 0.0f) return;    // a flat floor is only its top
  quad(p000, p100, p101, p001);  // bottom
  quad(p000, p001, p011, p010);  // -x
  quad(p100, p110, p111, p101);  // +x
  quad(p000, p010, p110, p100);  // -z
  quad(p001, p101, p111, p011);  // +z
}

}  // namespace

void NavigationFloor::AppendWorldShape(std::vector<Vector3>& triangles, Vector3& inside) const {
  if (const BoxCollider* box = GetComponent<BoxCollider>()) {
    box->AppendWorldTriangles(triangles);
    WorldBox shape = box->worldBox();
    inside = PointInside(shape.center, shape.rotation * Vector3::Up(), shape.halfExtents.y);
    return;
  }
  AppendBox(transform(), center, size, triangles);
  // The half height is scaled to world units: size 1 at scale 2 gives 1, so the point lies 0.5
  // below the centre.
  inside = PointInside(transform().TransformPoint(center), transform().up(),
                       size.y * 0.5f * transform().lossyScale().y);
}

}  // namespace engine
