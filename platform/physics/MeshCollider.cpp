/*
 * Stores a vertex cloud with index triples and turns them into world-space triangles and bounds
 * points. When SetMesh gets no triangles it derives them from the convex hull, once, so later
 * reads only transform stored data.
 */
#include "platform/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "platform/physics/detail/BulletMath.h"

namespace engine {

namespace {

// The faces of the convex hull of `vertices` as index triples into `vertices`, fanned from
// the first corner of each face.
std::vector<int> HullTriangles(const std::vector<Vector3>& vertices) {
  std::vector<int> out;
  // Fewer than four points cannot enclose a volume, so the surface stays empty.
  if (vertices.size() < 4) return out;
  btConvexHullComputer hull;
  // Bullet reads the floats in place with a stride of sizeof(Vector3), so x, y and z must lie next
  // to each other; the two zeros ask for no shrinking.
  hull.compute(&vertices[0].x, sizeof(Vector3), static_cast<int>(vertices.size()), 0.0f, 0.0f);
  // The hull's corners are the input points again; map each back to its input index.
  std::vector<int> original(static_cast<size_t>(hull.vertices.size()));
  for (int i = 0; i < hull.vertices.size(); ++i) {
    Vector3 p = FromBt(hull.vertices[i]);
    float best = -1.0f;
    for (size_t j = 0; j < vertices.size(); ++j) {
      float d = (vertices[j] - p).SqrMagnitude();
      // A negative best means nothing is chosen yet. The strict comparison keeps the lowest index
      // when input points coincide.
      if (best < 0.0f || d < best) {
        best = d;
        original[static_cast<size_t>(i)] = static_cast<int>(j);
      }
    }
  }
  for (int f = 0; f < hull.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    int a = first->getSourceVertex();
    // The walk stops at the edge that returns to a. A face a, b, c, d gives (a, b, c) and (a, c,
    // d).
    for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace(); e->getTargetVertex() != a;
         e = e->getNextEdgeOfFace()) {
      out.push_back(original[static_cast<size_t>(a)]);
      out.push_back(original[static_cast<size_t>(e->getSourceVertex())]);
      out.push_back(original[static_cast<size_t>(e->getTargetVertex())]);
    }
  }
  return out;
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  // HullTriangles reads the member, so vertices_ must be assigned first.
  triangles_ = triangles.empty() ? HullTriangles(vertices_) : std::move(triangles);
  GeometryChanged();
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& out) const {
  const size_t n = vertices_.size();
  // A trailing incomplete triple is dropped: 7 indices give 2 triangles.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Indices are not checked when set, so a triple that points outside the vertices is skipped
    // here. The negative tests come before the casts, which would turn -1 into a huge value.
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
        static_cast<size_t>(c) >= n)
      continue;
    out.push_back(transform().TransformPoint(center() + vertices_[static_cast<size_t>(a)]));
    out.push_back(transform().TransformPoint(center() + vertices_[static_cast<size_t>(b)]));
    out.push_back(transform().TransformPoint(center() + vertices_[static_cast<size_t>(c)]));
  }
}

void MeshCollider::AppendWorldExtremes(std::vector<Vector3>& out) const {
  for (Vector3 v : vertices_) out.push_back(transform().TransformPoint(center() + v));
}

}  // namespace engine
