#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The built-in shapes the low-poly art is made of, at unit size (see PrimitiveMeshes.h), plus
// Custom for a convex mesh given as triangles (the pieces of a sliced object).
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad, HexPrism, Custom };

std::string_view PrimitiveTypeName(PrimitiveType type);
// "Box", "Sphere", ...: the names templates use; nothing for an unknown name.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

}  // namespace engine
