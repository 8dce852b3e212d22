#include "platform/slicing/MeshCutter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr uint32_t NONE = UINT32_MAX;

// One half under construction: the source corners it has taken over, by source index, and the
// corners made on cut edges, by edge.
class HalfBuilder {
 public:
  HalfBuilder(const Mesh& source, size_t reserve) : source_(source), remap_(source.positions.size(), NONE) {
    mesh_.positions.reserve(reserve);
    if (HasNormals()) mesh_.normals.reserve(reserve);
    if (HasUvs()) mesh_.uvs.reserve(reserve);
    mesh_.indices.reserve(reserve * 2);
  }

  bool HasNormals() const { return source_.normals.size() == source_.positions.size(); }
  bool HasUvs() const { return source_.uvs.size() == source_.positions.size(); }

  uint32_t Corner(uint32_t i) {
    if (remap_[i] == NONE) {
      remap_[i] = Push(source_.positions[i], HasNormals() ? source_.normals[i] : Vector3{},
                       HasUvs() ? source_.uvs[i] : Vector2{});
    }
    return remap_[i];
  }
  uint32_t Push(Vector3 p, Vector3 n, Vector2 uv) {
    mesh_.positions.push_back(p);
    if (HasNormals()) mesh_.normals.push_back(n);
    if (HasUvs()) mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
  // A convex polygon of 3 or 4 corners, fanned from its first.
  void Polygon(const uint32_t* corners, int count) {
    for (int k = 1; k + 1 < count; ++k) Triangle(corners[0], corners[k], corners[k + 1]);
  }
  Mesh Finish() {
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  const Mesh& source_;
  std::vector<uint32_t> remap_;
  Mesh mesh_;
};

struct EdgeCorner {
  uint32_t negative, positive;
};

// The cut polygon's corners, gathered while the triangles are split.
class CapBuilder {
 public:
  void Add(Vector3 p) { points_.push_back(p); }

  // Sorts the corners around their centre and fans both caps from it: the negative half's cap
  // faces along the normal, the positive half's against it.
  void Build(Vector3 normal, float hair, HalfBuilder& negative, HalfBuilder& positive) {
    if (points_.size() < 3) return;
    Vector3 centre{};
    for (Vector3 p : points_) centre += p;
    centre /= static_cast<float>(points_.size());
    Vector3 u = Vector3::Cross(normal, std::fabs(normal.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
    Vector3 v = Vector3::Cross(normal, u);
    struct Around {
      float angle;
      Vector3 p;
    };
    std::vector<Around> ring;
    ring.reserve(points_.size());
    for (Vector3 p : points_) {
      Vector3 d = p - centre;
      ring.push_back({std::atan2(Vector3::Dot(d, v), Vector3::Dot(d, u)), p});
    }
    std::sort(ring.begin(), ring.end(), [](const Around& a, const Around& b) { return a.angle < b.angle; });
    // The same corner reached from the triangles on both sides of an edge: keep it once.
    std::vector<Vector3> unique;
    unique.reserve(ring.size());
    float hair2 = hair * hair;
    for (const Around& a : ring)
      if (unique.empty() || (a.p - unique.back()).SqrMagnitude() > hair2) unique.push_back(a.p);
    while (unique.size() > 1 && (unique.back() - unique.front()).SqrMagnitude() <= hair2) unique.pop_back();
    if (unique.size() < 3) return;

    auto planar = [&](Vector3 p) { return Vector2{Vector3::Dot(p, u), Vector3::Dot(p, v)}; };
    Fan(negative, unique, centre, normal, planar, false);
    Fan(positive, unique, centre, -normal, planar, true);
  }

 private:
  template <class Planar>
  static void Fan(HalfBuilder& half, const std::vector<Vector3>& ring, Vector3 centre, Vector3 facing, Planar planar,
                  bool reversed) {
    uint32_t c = half.Push(centre, facing, planar(centre));
    uint32_t first = static_cast<uint32_t>(c + 1);
    for (Vector3 p : ring) half.Push(p, facing, planar(p));
    auto n = static_cast<uint32_t>(ring.size());
    for (uint32_t k = 0; k < n; ++k) {
      uint32_t a = first + k, b = first + (k + 1) % n;
      if (reversed)
        half.Triangle(c, b, a);
      else
        half.Triangle(c, a, b);
    }
  }

  std::vector<Vector3> points_;
};

}  // namespace

MeshCut CutMesh(const Mesh& mesh, const Plane& plane) {
  MeshCut out;
  if (plane.IsDegenerate() || mesh.positions.empty()) return out;
  const Plane unit = plane.Normalized();
  const Vector3 normal = unit.normal;
  const float offset = unit.distance;

  // Which side each corner lies on; within a hair of the plane counts as on it (0).
  const size_t count = mesh.positions.size();
  const float hair = 1e-5f * (1.0f + mesh.BoundsSize().Magnitude());
  std::vector<float> distance(count);
  std::vector<int8_t> side(count);
  bool anyNegative = false, anyPositive = false;
  for (size_t i = 0; i < count; ++i) {
    float d = Vector3::Dot(normal, mesh.positions[i]) + offset;
    distance[i] = d;
    side[i] = d > hair ? 1 : (d < -hair ? -1 : 0);
    anyNegative |= side[i] < 0;
    anyPositive |= side[i] > 0;
  }
  if (!anyNegative || !anyPositive) {
    out.side = anyNegative ? -1 : (anyPositive ? 1 : 0);
    return out;
  }

  HalfBuilder negative(mesh, count / 2 + 16), positive(mesh, count / 2 + 16);
  CapBuilder cap;
  for (size_t i = 0; i < count; ++i)
    if (side[i] == 0) cap.Add(mesh.positions[i]);

  // A cut edge's corner, made once per edge and shared by both halves. It is interpolated from
  // the negative end towards the positive one, so two copies of an edge in a flat-shaded mesh
  // (different indices, same positions) land on exactly the same point.
  std::unordered_map<uint64_t, EdgeCorner> edges;
  edges.reserve(64);
  const bool normals = negative.HasNormals(), uvs = negative.HasUvs();
  auto edgeCorner = [&](uint32_t a, uint32_t b) -> EdgeCorner {
    uint32_t n = side[a] < 0 ? a : b, p = side[a] < 0 ? b : a;
    uint64_t key = (static_cast<uint64_t>(n) << 32) | p;
    auto it = edges.find(key);
    if (it != edges.end()) return it->second;
    float t = distance[n] / (distance[n] - distance[p]);
    Vector3 point = Vector3::LerpUnclamped(mesh.positions[n], mesh.positions[p], t);
    Vector3 nrm = normals ? Vector3::LerpUnclamped(mesh.normals[n], mesh.normals[p], t).Normalized() : Vector3{};
    Vector2 uv = uvs ? mesh.uvs[n] + (mesh.uvs[p] - mesh.uvs[n]) * t : Vector2{};
    EdgeCorner corner{negative.Push(point, nrm, uv), positive.Push(point, nrm, uv)};
    cap.Add(point);
    edges.emplace(key, corner);
    return corner;
  };

  const size_t triangles = mesh.indices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const uint32_t* tri = &mesh.indices[t * 3];
    if (tri[0] >= count || tri[1] >= count || tri[2] >= count) continue;
    int8_t s0 = side[tri[0]], s1 = side[tri[1]], s2 = side[tri[2]];
    int lowest = std::min({s0, s1, s2}), highest = std::max({s0, s1, s2});
    if (lowest == 0 && highest == 0) {
      // Lying in the plane: it bounds the half it faces away from.
      Vector3 a = mesh.positions[tri[0]], b = mesh.positions[tri[1]], c = mesh.positions[tri[2]];
      HalfBuilder& half = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) > 0 ? negative : positive;
      half.Triangle(half.Corner(tri[0]), half.Corner(tri[1]), half.Corner(tri[2]));
      continue;
    }
    if (lowest >= 0 || highest <= 0) {
      HalfBuilder& half = lowest >= 0 ? positive : negative;
      half.Triangle(half.Corner(tri[0]), half.Corner(tri[1]), half.Corner(tri[2]));
      continue;
    }
    // Corners on both sides: walk the edges, keeping each corner on its side (both when it lies
    // on the plane) and a new corner where an edge crosses.
    uint32_t neg[4], pos[4];
    int nNeg = 0, nPos = 0;
    for (int k = 0; k < 3; ++k) {
      uint32_t a = tri[k], b = tri[(k + 1) % 3];
      if (side[a] <= 0) neg[nNeg++] = negative.Corner(a);
      if (side[a] >= 0) pos[nPos++] = positive.Corner(a);
      if (side[a] * side[b] < 0) {
        EdgeCorner e = edgeCorner(a, b);
        neg[nNeg++] = e.negative;
        pos[nPos++] = e.positive;
      }
    }
    negative.Polygon(neg, nNeg);
    positive.Polygon(pos, nPos);
  }

  cap.Build(normal, hair, negative, positive);
  out.isCut = true;
  out.negative = negative.Finish();
  out.positive = positive.Finish();
  return out;
}

}  // namespace engine
