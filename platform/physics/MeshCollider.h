#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A convex mesh (sliced pieces): the simulation uses the convex hull of the vertices, given in
// the object's local space. Triangles index the vertices three at a time; without them the
// hull's own faces describe the surface. A concave mesh acts as its hull.
class MeshCollider final : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Mesh; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles = {});
  void AppendWorldTriangles(std::vector<Vector3>& out) const override;

 protected:
  void AppendWorldExtremes(std::vector<Vector3>& out) const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
