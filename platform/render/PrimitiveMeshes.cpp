#include "platform/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

constexpr int ROUND_SEGMENTS = 16;  // around the y axis: round enough for the flat-colour look
constexpr int ROUND_STACKS = 10;    // pole to pole; even, so a capsule splits at its equator

class MeshBuilder {
 public:
  uint32_t Vertex(Vector3 p, Vector3 n) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

  // A flat rectangle centred at `c` spanning ±u and ±v; its normal is Cross(u, v).
  void Rectangle(Vector3 c, Vector3 u, Vector3 v) {
    Vector3 n = Vector3::Cross(u, v).Normalized();
    uint32_t p0 = Vertex(c - u - v, n), p1 = Vertex(c + u - v, n);
    uint32_t p2 = Vertex(c + u + v, n), p3 = Vertex(c - u + v, n);
    Triangle(p0, p1, p2);
    Triangle(p0, p2, p3);
  }

  // Rings of a surface of revolution from the top pole to the bottom pole: each row is a polar
  // angle from +y and the height of the centre it is measured from. Quads join consecutive
  // rows; the pole rows collapse to one point, so the triangle that would be degenerate there
  // is skipped.
  void LatheRows(const std::vector<std::pair<float, float>>& rows, float radius) {
    std::vector<uint32_t> previous;
    for (size_t r = 0; r < rows.size(); ++r) {
      auto [theta, centreY] = rows[r];
      std::vector<uint32_t> ring;
      for (int j = 0; j <= ROUND_SEGMENTS; ++j) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(j) / ROUND_SEGMENTS;
        Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        ring.push_back(Vertex(Vector3{0, centreY, 0} + n * radius, n));
      }
      if (r > 0) JoinRings(previous, ring, r == 1, r + 1 == rows.size());
      previous = std::move(ring);
    }
  }

  // Sides and caps of a prism of `segments` sides; smooth sides share radial normals.
  void Prism(int segments, float radius, float halfHeight, bool smoothSides) {
    auto corner = [&](int j, float y) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      return Vector3{std::cos(phi) * radius, y, std::sin(phi) * radius};
    };
    for (int j = 0; j < segments; ++j) {
      Vector3 t0 = corner(j, halfHeight), t1 = corner(j + 1, halfHeight);
      Vector3 b0 = corner(j, -halfHeight), b1 = corner(j + 1, -halfHeight);
      Vector3 flat = (Vector3{t0.x + t1.x, 0, t0.z + t1.z}).Normalized();
      auto normal = [&](Vector3 p) { return smoothSides ? Vector3{p.x, 0, p.z}.Normalized() : flat; };
      uint32_t a = Vertex(t0, normal(t0)), d = Vertex(t1, normal(t1));
      uint32_t b = Vertex(b0, normal(b0)), c = Vertex(b1, normal(b1));
      Triangle(a, d, c);
      Triangle(a, c, b);
    }
    for (float side : {1.0f, -1.0f}) {
      Vector3 n{0, side, 0};
      uint32_t centre = Vertex(n * halfHeight, n);
      for (int j = 0; j < segments; ++j) {
        uint32_t p = Vertex(corner(j, side * halfHeight), n), q = Vertex(corner(j + 1, side * halfHeight), n);
        if (side > 0) Triangle(centre, q, p);
        else Triangle(centre, p, q);
      }
    }
  }

  Mesh Finish() {
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  void JoinRings(const std::vector<uint32_t>& top, const std::vector<uint32_t>& bottom, bool topIsPole,
                 bool bottomIsPole) {
    for (int j = 0; j < ROUND_SEGMENTS; ++j) {
      uint32_t a = top[j], d = top[j + 1], b = bottom[j], c = bottom[j + 1];
      if (!topIsPole) Triangle(a, d, c);
      if (!bottomIsPole) Triangle(a, c, b);
    }
  }

  Mesh mesh_;
};

std::vector<std::pair<float, float>> SphereRows(float centreY) {
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= ROUND_STACKS; ++i) rows.emplace_back(Mathf::PI * static_cast<float>(i) / ROUND_STACKS, centreY);
  return rows;
}

std::vector<std::pair<float, float>> CapsuleRows(float halfSpan) {
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= ROUND_STACKS; ++i) {
    float theta = Mathf::PI * static_cast<float>(i) / ROUND_STACKS;
    if (i <= ROUND_STACKS / 2) rows.emplace_back(theta, halfSpan);
    if (i >= ROUND_STACKS / 2) rows.emplace_back(theta, -halfSpan);
  }
  return rows;
}

Mesh BuildBox() {
  MeshBuilder b;
  const Vector3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
  b.Rectangle(x, y, z);
  b.Rectangle(-x, z, y);
  b.Rectangle(y, z, x);
  b.Rectangle(-y, x, z);
  b.Rectangle(z, x, y);
  b.Rectangle(-z, y, x);
  return b.Finish();
}

}  // namespace

namespace PrimitiveMeshes {

Mesh Build(PrimitiveType type) {
  MeshBuilder b;
  switch (type) {
    case PrimitiveType::Box:
      return BuildBox();
    case PrimitiveType::Sphere:
      b.LatheRows(SphereRows(0.0f), 0.5f);
      break;
    case PrimitiveType::Capsule:
      b.LatheRows(CapsuleRows(0.5f), 0.5f);
      break;
    case PrimitiveType::Cylinder:
      b.Prism(ROUND_SEGMENTS, 0.5f, 1.0f, true);
      break;
    case PrimitiveType::HexPrism:
      b.Prism(6, 0.5f, 0.5f, false);
      break;
    case PrimitiveType::Plane:
      b.Rectangle(Vector3{}, Vector3{0, 0, 5}, Vector3{5, 0, 0});
      break;
    case PrimitiveType::Quad:
      b.Rectangle(Vector3{}, Vector3{0, 0.5f, 0}, Vector3{0.5f, 0, 0});
      break;
    case PrimitiveType::Custom:
      break;
  }
  return b.Finish();
}

const MeshRef& Shared(PrimitiveType type) {
  // Immutable geometry, built once per process on first use (thread-safe static
  // initialisation); every world and thread reads the same copies.
  static const std::array<MeshRef, 8> meshes = [] {
    std::array<MeshRef, 8> all;
    for (int t = 0; t < static_cast<int>(PrimitiveType::Custom); ++t)
      all[t] = std::make_shared<const Mesh>(Build(static_cast<PrimitiveType>(t)));
    return all;
  }();
  return meshes[static_cast<size_t>(type)];
}

}  // namespace PrimitiveMeshes

}  // namespace engine
