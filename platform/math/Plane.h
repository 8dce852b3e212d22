#pragma once

#include <cmath>

#include "platform/math/Vector.h"

namespace engine {

// A plane as a unit normal and its signed distance from the origin: the points p with
// Dot(normal, p) + distance == 0. The normal's side is the positive one.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0.0f;

  constexpr Plane() = default;
  constexpr Plane(Vector3 n, float d) : normal(n), distance(d) {}
  // Through `point`; `normal` is normalised (a zero one stays zero: see IsDegenerate).
  static Plane FromNormalAndPoint(Vector3 normal, Vector3 point) {
    Vector3 n = normal.Normalized();
    return {n, -Vector3::Dot(n, point)};
  }

  // The same plane with a unit normal (distances then come out in world units).
  Plane Normalized() const {
    float length = normal.Magnitude();
    return length > 0.0f ? Plane{normal / length, distance / length} : *this;
  }

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  // No direction to cut along: a normal of (nearly) zero length, or one that is not a number.
  bool IsDegenerate() const {
    float n2 = normal.SqrMagnitude();
    return !(n2 > 1e-12f) || !std::isfinite(n2) || !std::isfinite(distance);
  }
};

}  // namespace engine
