#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Signed distances in pixels: negative inside a shape, positive outside.
namespace uiart {

struct P {
  float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
inline float Length(P a) { return std::sqrt(Dot(a, a)); }

inline float Circle(P p, P c, float r) { return Length(p - c) - r; }

inline float Ellipse(P p, P c, float rx, float ry) {
  // Good enough near the edge for anti-aliasing: the scaled distance times the smaller radius.
  P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
  return (Length(q) - 1.0f) * std::min(rx, ry);
}

// A box centred on `c` with half extents `h` and corner radius `r`.
inline float RoundBox(P p, P c, P h, float r) {
  P q{std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
  P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A capsule around the segment a-b.
inline float Segment(P p, P a, P b, float r) {
  P pa = p - a, ba = b - a;
  float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length(pa - ba * t) - r;
}

// A closed polygon (any winding).
inline float Polygon(P p, const std::vector<P>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Distance to an open polyline, as a stroke of half width `r`.
inline float Polyline(P p, const std::vector<P>& v, float r) {
  float d = 1e9f;
  for (size_t i = 1; i < v.size(); ++i) d = std::min(d, Segment(p, v[i - 1], v[i], 0.0f));
  return d - r;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
// The outline of a shape, `w` pixels wide, centred on its edge.
inline float Outline(float d, float w) { return std::abs(d) - w * 0.5f; }

}  // namespace uiart
