/*
 * Collects triangles into flat arrays for a navigation build, flagging each as walkable or not.
 * Floors are judged by slope, obstacles are never walkable, and both end in AddTriangle, which
 * keeps the arrays in step and grows the box of the walkable part.
 */
#include "platform/navigation/NavigationGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

void NavigationGeometry::AddFloor(const std::vector<Vector3>& triangles, Vector3 inside, float maxSlopeDegrees) {
  // A limit of 45 degrees asks for a normal.y of about 0.707 or more.
  const float minUp = std::cos(Mathf::Clamp(maxSlopeDegrees, 0.0f, 90.0f) * Mathf::Deg2Rad);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    Vector3 normal = Vector3::Cross(b - a, c - a);
    float length = normal.Magnitude();
    // A triangle without area has no facing, and dividing by its length would spoil the normal.
    if (length < 1e-9f) continue;
    normal /= length;
    // Curved or flipped shapes come in either winding: the side away from the inside is out.
    if (Vector3::Dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) normal = -normal;
    AddTriangle(a, b, c, normal.y >= minUp - 1e-6f);
  }
}

void NavigationGeometry::AddObstacle(const std::vector<Vector3>& triangles) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2], false);
}

void NavigationGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool walkable) {
  // The first walkable point seeds the box; otherwise a floor from x 10 to 20 would get a box
  // starting at 0.
  if (walkable && walkableCount_ == 0) walkableMin_ = walkableMax_ = a;
  for (Vector3 p : {a, b, c}) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    if (!walkable) continue;
    walkableMin_ = {std::min(walkableMin_.x, p.x), std::min(walkableMin_.y, p.y), std::min(walkableMin_.z, p.z)};
    walkableMax_ = {std::max(walkableMax_.x, p.x), std::max(walkableMax_.y, p.y), std::max(walkableMax_.z, p.z)};
  }
  walkable_.push_back(walkable ? 1 : 0);
  if (walkable) ++walkableCount_;
}

}  // namespace engine
