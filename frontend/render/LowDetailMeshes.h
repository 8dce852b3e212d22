#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"

namespace frontend {

// Coarser copies of the round built-in shapes (same sizes and winding as PrimitiveMeshes),
// for things that cover only a few pixels: products on far shelves, coins on the floor. On a
// software renderer vertex work is the cost of a full store, and at that size nobody sees
// the facets. A middle copy serves the heads and bodies of people some way off, which a full
// store holds dozens of: rounder than the coarse copy, at about half the full shape's triangles.
namespace LowDetailMeshes {

constexpr int SEGMENTS = 8;
constexpr int STACKS = 6;
constexpr int MIDDLE_SEGMENTS = 12;
constexpr int MIDDLE_STACKS = 8;
// The spheres only a few pixels across (eyes, hands, fruit at the back of a shelf) are the most
// numerous shape of a full store; a coarser copy still serves them.
constexpr int TINY_SEGMENTS = 6;
constexpr int TINY_STACKS = 4;

// Sphere, Capsule and Cylinder have a coarse copy.
bool Has(engine::PrimitiveType type);
// The shared coarse copy; null for shapes without one.
const engine::MeshRef& Shared(engine::PrimitiveType type);
// The shared middle copy, for the same shapes; null for the others.
const engine::MeshRef& Middle(engine::PrimitiveType type);
const engine::MeshRef& TinySphere();

}  // namespace LowDetailMeshes

}  // namespace frontend
