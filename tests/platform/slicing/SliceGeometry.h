#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace engine::test {

// A closed UV sphere with shared corners: normals point out of the centre and texture
// coordinates are a linear function of position, so interpolation can be checked exactly.
inline Mesh Sphere(int segments, int stacks, float radius = 1.0f) {
  Mesh m;
  auto vertex = [&](Vector3 n) {
    m.positions.push_back(n * radius);
    m.normals.push_back(n);
    m.uvs.push_back({n.x * radius + 2.0f, n.y * radius - 1.0f});
    return static_cast<uint32_t>(m.positions.size() - 1);
  };
  uint32_t top = vertex({0, 1, 0});
  std::vector<std::vector<uint32_t>> rings;
  for (int s = 1; s < stacks; ++s) {
    float theta = Mathf::PI * static_cast<float>(s) / static_cast<float>(stacks);
    std::vector<uint32_t> ring;
    for (int j = 0; j < segments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      ring.push_back(vertex({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)}));
    }
    rings.push_back(ring);
  }
  uint32_t bottom = vertex({0, -1, 0});
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); };
  auto n = static_cast<size_t>(segments);
  // Outward winding: Cross(b - a, c - a) points away from the centre.
  for (size_t j = 0; j < n; ++j) tri(top, rings.front()[(j + 1) % n], rings.front()[j]);
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (size_t j = 0; j < n; ++j) {
      uint32_t a = rings[r][j], b = rings[r][(j + 1) % n], c = rings[r + 1][j], d = rings[r + 1][(j + 1) % n];
      tri(a, b, d);
      tri(a, d, c);
    }
  for (size_t j = 0; j < n; ++j) tri(bottom, rings.back()[j], rings.back()[(j + 1) % n]);
  m.RecalculateBounds();
  return m;
}

// Volume enclosed by a closed, outward-wound mesh (divergence theorem).
inline float Volume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Whether every edge, with corners welded by exact position, is used once in each direction
// by non-degenerate triangles: the surface is closed and consistently wound.
inline bool IsClosed(const Mesh& m) {
  using Key = std::tuple<float, float, float>;
  std::map<Key, int> ids;
  auto id = [&](Vector3 p) { return ids.emplace(Key{p.x, p.y, p.z}, static_cast<int>(ids.size())).first->second; };
  std::map<std::pair<int, int>, int> directed;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    int c[3] = {id(m.positions[m.indices[t]]), id(m.positions[m.indices[t + 1]]), id(m.positions[m.indices[t + 2]])};
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return false;
    for (int k = 0; k < 3; ++k) ++directed[{c[k], c[(k + 1) % 3]}];
  }
  for (auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (count != 1 || back == directed.end() || back->second != 1) return false;
  }
  return !directed.empty();
}

}  // namespace engine::test
