/*
 * Appends box and capsule surfaces to a caller's list of triangle points, keeping what is already
 * there. A box is eight rotated corners joined through a face table. A capsule is a stack of rings
 * around its axis, joined band by band.
 */
#include "platform/physics/detail/Tessellation.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

constexpr int SEGMENTS = 12;

void AppendTriangle(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// Two unit vectors perpendicular to `axis` and to each other.
void Perpendiculars(Vector3 axis, Vector3& u, Vector3& v) {
  // Up is nearly parallel to a steep axis and the cross product would shrink towards zero, so
  // Right steps in there.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  u = Vector3::Cross(helper, axis).Normalized();
  // Unit length already, provided axis is; u x v points along axis, and the capsule's winding
  // depends on that.
  v = Vector3::Cross(axis, u);
}

}  // namespace

void AppendBoxTriangles(const WorldBox& box, std::vector<Vector3>& out) {
  std::array<Vector3, 8> c;
  // Bits 0, 1 and 2 of the index choose the +x, +y and +z side: corner 5 is (+, -, +).
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                  (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
    c[static_cast<size_t>(i)] = box.center + box.rotation * local;
  }
  // Each face as four corner indices going round it, seen from outside.
  static constexpr int FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : FACES) {
    AppendTriangle(out, c[f[0]], c[f[1]], c[f[2]]);
    AppendTriangle(out, c[f[0]], c[f[2]], c[f[3]]);
  }
}

void AppendCapsuleTriangles(const WorldCapsule& capsule, std::vector<Vector3>& out) {
  Vector3 span = capsule.point1 - capsule.point0;
  Vector3 axis = span.SqrMagnitude() > 1e-12f ? span.Normalized() : Vector3::Up();
  Vector3 u, v;
  Perpendiculars(axis, u, v);
  const float r = capsule.radius;
  // Rings from the pole beyond point1 down to the pole beyond point0; the two equator rings
  // bound the cylinder between the ends.
  struct Ring {
    Vector3 center;
    float radius;
  };
  std::vector<Ring> rings;
  constexpr int HALF = 3;  // rings per hemisphere, pole excluded
  for (int i = 0; i <= HALF; ++i) {
    // For i = 1 theta is 30 degrees: the ring sits 0.87 r beyond point1 with radius 0.5 r.
    float theta = Mathf::PI * 0.5f * static_cast<float>(i) / HALF;
    rings.push_back({capsule.point1 + axis * (r * std::cos(theta)), r * std::sin(theta)});
  }
  for (int i = HALF; i >= 0; --i) {
    float theta = Mathf::PI * 0.5f * static_cast<float>(i) / HALF;
    rings.push_back({capsule.point0 - axis * (r * std::cos(theta)), r * std::sin(theta)});
  }
  auto at = [&](const Ring& ring, int s) {
    // The modulo makes s = 12 the very point of s = 0, so the ring closes without a gap.
    float phi = 2.0f * Mathf::PI * static_cast<float>(s % SEGMENTS) / SEGMENTS;
    return ring.center + (u * std::cos(phi) + v * std::sin(phi)) * ring.radius;
  };
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const Ring& a = rings[i];
    const Ring& b = rings[i + 1];
    for (int s = 0; s < SEGMENTS; ++s) {
      Vector3 a0 = at(a, s), a1 = at(a, s + 1), b0 = at(b, s), b1 = at(b, s + 1);
      // A pole ring has radius 0, so one triangle of each quad there would be flat and is left
      // out.
      if (a.radius > 0.0f) AppendTriangle(out, a0, b1, a1);
      if (b.radius > 0.0f) AppendTriangle(out, a0, b0, b1);
    }
  }
}

}  // namespace engine
