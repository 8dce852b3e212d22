#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"

namespace frontend {

// Coarser copies of the round built-in shapes (same sizes and winding as PrimitiveMeshes),
// for things that cover only a few pixels: products on far shelves, coins on the floor. On a
// software renderer vertex work is the cost of a full store, and at that size nobody sees
// the facets.
namespace LowDetailMeshes {

constexpr int SEGMENTS = 8;
constexpr int STACKS = 6;

// Sphere, Capsule and Cylinder have a coarse copy.
bool Has(engine::PrimitiveType type);
// The shared coarse copy; null for shapes without one.
const engine::MeshRef& Shared(engine::PrimitiveType type);

}  // namespace LowDetailMeshes

}  // namespace frontend
