#pragma once

#include <algorithm>
#include <cmath>

// Signed distances in pixels (negative inside) of the few shapes the icons are made of, and
// the ways to combine them. Image space: x to the right, y down.
namespace sdf {

struct Vec {
  float x = 0, y = 0;
};

inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline float Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Turns a point about `centre` by `degrees` (clockwise on screen), the inverse of turning a shape.
inline Vec Rotate(Vec p, Vec centre, float degrees) {
  float a = -degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  Vec d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

inline float Circle(Vec p, Vec centre, float radius) { return Length(p - centre) - radius; }

// A rectangle of half sizes (hx, hy) with corners rounded by `radius`.
inline float RoundBox(Vec p, Vec centre, float hx, float hy, float radius) {
  float qx = std::fabs(p.x - centre.x) - hx + radius, qy = std::fabs(p.y - centre.y) - hy + radius;
  float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A stroke of `radius` around the segment a-b.
inline float Capsule(Vec p, Vec a, Vec b, float radius) {
  Vec pa = p - a, ba = b - a;
  float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

// Not exact away from the outline, but exact enough on it for anti-aliasing.
inline float Ellipse(Vec p, Vec centre, float rx, float ry) {
  Vec d = p - centre;
  float k = Length({d.x / rx, d.y / ry});
  return (k - 1.0f) * std::min(rx, ry);
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
// A union that melts the two shapes together over `k` pixels.
inline float SmoothUnion(float a, float b, float k) {
  float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}
// The band of half width `w` along a shape's outline.
inline float Ring(float d, float w) { return std::fabs(d) - w; }

}  // namespace sdf
