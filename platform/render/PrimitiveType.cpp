/*
 * Converts shapes to names and back by scanning one table, which keeps both directions in
 * agreement. Matching is exact, so "box" finds nothing.
 */
#include "platform/render/PrimitiveType.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// A shape without a row here would be named "Custom" and could not be parsed.
constexpr std::array<std::pair<PrimitiveType, std::string_view>, 8> NAMES{{
    {PrimitiveType::Box, "Box"},
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},
    {PrimitiveType::HexPrism, "HexPrism"},
    {PrimitiveType::Custom, "Custom"},
}};
}  // namespace

std::string_view PrimitiveTypeName(PrimitiveType type) {
  for (const auto& [t, name] : NAMES)
    if (t == type) return name;
  // Reached only by a value with no row in the table.
  return "Custom";
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
  for (const auto& [t, n] : NAMES)
    if (n == name) return t;
  return std::nullopt;
}

}  // namespace engine
