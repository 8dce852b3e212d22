#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

// Triangle geometry in an object's local space: one normal per vertex, optionally one texture
// coordinate per vertex (empty when the mesh has none), three indices per triangle. Winding: for a triangle (a, b, c), Vector3::Cross(b - a, c - a) points out of the
// surface; a renderer whose API wants the other winding flips it when it uploads.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  Vector3 boundsMin{};
  Vector3 boundsMax{};

  size_t TriangleCount() const { return indices.size() / 3; }
  Vector3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
  Vector3 BoundsSize() const { return boundsMax - boundsMin; }

  // A flat-shaded mesh from a triangle soup (three corners per triangle, winding as above):
  // what the slicer hands back for each piece of a cut object.
  static Mesh FromTriangles(const std::vector<Vector3>& corners);
  void RecalculateBounds();
};

// Meshes are immutable once built and shared by every renderer that draws them.
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
