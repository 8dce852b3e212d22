/*
 * Turns loose triangle corners into an indexed mesh with one normal per face, and fits an
 * axis-aligned box around the vertices. FromTriangles computes that box last; code that changes
 * positions afterwards must call RecalculateBounds itself.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace engine {

Mesh Mesh::FromTriangles(const std::vector<Vector3>& corners) {
  Mesh mesh;
  // Integer division drops an incomplete last triangle: 7 corners give 2 triangles.
  size_t triangles = corners.size() / 3;
  mesh.positions.reserve(triangles * 3);
  mesh.normals.reserve(triangles * 3);
  mesh.indices.reserve(triangles * 3);
  for (size_t t = 0; t < triangles; ++t) {
    const Vector3& a = corners[t * 3];
    const Vector3& b = corners[t * 3 + 1];
    const Vector3& c = corners[t * 3 + 2];
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    for (const Vector3& p : {a, b, c}) {
      mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
      mesh.positions.push_back(p);
      mesh.normals.push_back(n);
    }
  }
  mesh.RecalculateBounds();
  return mesh;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = Vector3{};
    return;
  }
  // Starting from a real vertex instead of zero keeps the origin out of the box when the mesh lies
  // away from it.
  boundsMin = boundsMax = positions.front();
  for (const Vector3& p : positions) {
    boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
    boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
  }
}

}  // namespace engine
