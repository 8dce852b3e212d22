#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"

namespace engine {

// Geometry of the built-in shapes, shared by the renderer and the mesh slicer so both see the
// same surface. Sizes, centred on the origin:
//   Box       1 × 1 × 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (y from -1 to 1)
//   Capsule   diameter 1, height 2 (hemispheres included)
//   Plane     10 × 10 in x and z, facing +y
//   Quad      1 × 1 in x and y, facing -z (towards a camera that looks along +z)
//   HexPrism  corner radius 0.5 (corners on ±x), height 1, flat-shaded sides
namespace PrimitiveMeshes {

// Builds a fresh mesh; Custom gives an empty one.
Mesh Build(PrimitiveType type);
// The one shared, immutable copy of each shape, built on first use; null for Custom.
const MeshRef& Shared(PrimitiveType type);

}  // namespace PrimitiveMeshes

}  // namespace engine
