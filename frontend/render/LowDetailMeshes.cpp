/*
 * Builds coarse spheres, capsules and cylinders on the CPU and shares one set per level of detail.
 * Spheres and capsules are turned from rows of polar angles by Lathe; the cylinder is put together
 * from side quads and two fans. All have a radius of 0.5; the sphere is 1 high, the other two
 * reach from y = -1 to 1. Each accessor builds its meshes on the first call and returns the same
 * ones afterwards.
 */
#include "frontend/render/LowDetailMeshes.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"

namespace frontend::LowDetailMeshes {

namespace {

using engine::Mathf::PI;
using engine::Mesh;
using engine::Vector3;

struct Builder {
  Mesh mesh;
  uint32_t Vertex(Vector3 p, Vector3 n) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
};

// Rings from the top pole down; each row is a polar angle and the height of its centre.
Mesh Lathe(const std::vector<std::pair<float, float>>& rows, int segments = SEGMENTS) {
  Builder b;
  std::vector<uint32_t> previous;
  for (size_t r = 0; r < rows.size(); ++r) {
    auto [theta, centreY] = rows[r];
    std::vector<uint32_t> ring;
    // Runs to `segments` inclusive, so the last vertex repeats the place of the first and `j + 1`
    // below needs no wrapping.
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
      // The normal doubles as the direction from the row's centre, so half of it gives the
      // position. A theta of 0 is the top pole, (0, 1, 0).
      Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      ring.push_back(b.Vertex(Vector3{0, centreY, 0} + n * 0.5f, n));
    }
    if (r > 0)
      for (int j = 0; j < segments; ++j) {
        uint32_t a = previous[j], d = previous[j + 1], bl = ring[j], c = ring[j + 1];
        // At a pole the whole ring falls on one point, so one triangle of each quad would have no
        // area and is left out. With 8 segments and 4 stacks the bands hold 8, 16, 16 and 8
        // triangles.
        if (r != 1) b.Triangle(a, d, c);
        if (r + 1 != rows.size()) b.Triangle(a, c, bl);
      }
    previous = std::move(ring);
  }
  b.mesh.RecalculateBounds();
  return std::move(b.mesh);
}

Mesh Sphere(int segments, int stacks) {
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= stacks; ++i) rows.emplace_back(PI * static_cast<float>(i) / static_cast<float>(stacks), 0.0f);
  return Lathe(rows, segments);
}

// `stacks` even, so the halves meet at the equator.
Mesh Capsule(int segments, int stacks) {
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= stacks; ++i) {
    float theta = PI * static_cast<float>(i) / static_cast<float>(stacks);
    // The equator passes both tests and adds two rows with the same angle, one at each height; the
    // band between them is the straight side. With 4 stacks that makes six rows, three for each
    // half.
    if (i <= stacks / 2) rows.emplace_back(theta, 0.5f);
    if (i >= stacks / 2) rows.emplace_back(theta, -0.5f);
  }
  return Lathe(rows, segments);
}

Mesh Cylinder(int segments) {
  Builder b;
  auto corner = [segments](int j, float y) {
    float phi = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
    return Vector3{std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f};
  };
  // Leaves out the height, so side normals are level and neighbouring quads agree along their
  // shared edge, which shades round although no vertices are shared.
  auto radial = [](Vector3 p) { return Vector3{p.x, 0, p.z}.Normalized(); };
  for (int j = 0; j < segments; ++j) {
    Vector3 t0 = corner(j, 1), t1 = corner(j + 1, 1), b0 = corner(j, -1), b1 = corner(j + 1, -1);
    uint32_t a = b.Vertex(t0, radial(t0)), d = b.Vertex(t1, radial(t1));
    uint32_t bl = b.Vertex(b0, radial(b0)), c = b.Vertex(b1, radial(b1));
    b.Triangle(a, d, c);
    b.Triangle(a, c, bl);
  }
  for (float side : {1.0f, -1.0f}) {
    Vector3 n{0, side, 0};
    uint32_t centre = b.Vertex(n, n);
    for (int j = 0; j < segments; ++j) {
      // The rim is added again with the cap's normal, which keeps the edge between side and cap
      // sharp.
      uint32_t p = b.Vertex(corner(j, side), n), q = b.Vertex(corner(j + 1, side), n);
      // The order flips with the side, so that both caps wind the same way seen from outside and
      // survive back-face culling.
      if (side > 0) {
        b.Triangle(centre, q, p);
      } else {
        b.Triangle(centre, p, q);
      }
    }
  }
  b.mesh.RecalculateBounds();
  return std::move(b.mesh);
}

}  // namespace

bool Has(engine::PrimitiveType type) {
  return type == engine::PrimitiveType::Sphere || type == engine::PrimitiveType::Capsule ||
         type == engine::PrimitiveType::Cylinder;
}

namespace {
// Sphere, capsule, cylinder at one level of detail.
struct RoundSet {
  // The order here is the one Of indexes by: 0 sphere, 1 capsule, 2 cylinder.
  std::array<engine::MeshRef, 3> meshes;
  RoundSet(int segments, int stacks)
      : meshes{std::make_shared<const Mesh>(Sphere(segments, stacks)),
               std::make_shared<const Mesh>(Capsule(segments, stacks)),
               std::make_shared<const Mesh>(Cylinder(segments))} {}
  const engine::MeshRef& Of(engine::PrimitiveType type) const {
    // Static because a reference to it is returned; types without a round mesh get this empty one.
    static const engine::MeshRef none;
    if (!Has(type)) return none;
    return meshes[type == engine::PrimitiveType::Sphere ? 0 : type == engine::PrimitiveType::Capsule ? 1 : 2];
  }
};
}  // namespace

const engine::MeshRef& Shared(engine::PrimitiveType type) {
  static const RoundSet coarse(SEGMENTS, STACKS);
  return coarse.Of(type);
}

const engine::MeshRef& Middle(engine::PrimitiveType type) {
  static const RoundSet middle(MIDDLE_SEGMENTS, MIDDLE_STACKS);
  return middle.Of(type);
}

const engine::MeshRef& TinySphere() {
  static const engine::MeshRef mesh = std::make_shared<const Mesh>(Sphere(TINY_SEGMENTS, TINY_STACKS));
  return mesh;
}

}  // namespace frontend::LowDetailMeshes
