#pragma once

#include "platform/math/Plane.h"
#include "platform/render/Mesh.h"

namespace engine {

// The two halves of a closed convex mesh cut by a plane given in the mesh's own space. Each
// half is closed again: the cut face is filled with a cap polygon, fanned from its centre,
// whose normal faces away from the half; the cap's texture coordinates (when the mesh has
// any) are its points projected on the plane. Normals and texture coordinates of the cut
// edges are interpolated. Winding follows Mesh's rule.
struct MeshCut {
  // True when the mesh has corners strictly on both sides; otherwise both halves stay empty
  // and `side` tells where the whole mesh lies (-1 behind the plane, +1 in front of it).
  bool isCut = false;
  int side = 0;
  Mesh negative;
  Mesh positive;
};

// Corners closer to the plane than a hair of the mesh's size count as lying on it, so a plane
// through a vertex shares that vertex between the halves instead of leaving a sliver. A
// normal of any length is accepted; a degenerate plane cuts nothing and reports side 0.
MeshCut CutMesh(const Mesh& mesh, const Plane& plane);

}  // namespace engine
