#pragma once

#include <vector>

#include "platform/physics/ColliderShapes.h"

namespace engine {

// Surfaces of the primitive shapes as triangle lists, three points per triangle, wound so that
// (b - a) x (c - a) points out of the shape.
void AppendBoxTriangles(const WorldBox& box, std::vector<Vector3>& out);
// A sphere is a capsule whose two ends coincide.
void AppendCapsuleTriangles(const WorldCapsule& capsule, std::vector<Vector3>& out);

}  // namespace engine
