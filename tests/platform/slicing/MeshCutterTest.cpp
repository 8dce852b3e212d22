#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/PrimitiveMeshes.h"
#include "platform/slicing/MeshCutter.h"
#include "tests/platform/slicing/SliceGeometry.h"

namespace engine::test {
namespace {

struct CutCase {
  const char* name;
  Vector3 normal;
  Vector3 point;
};

// Both halves closed, volumes adding up, every corner with a unit normal and a coordinate.
void ExpectSoundHalves(const Mesh& whole, const MeshCut& cut, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(cut.isCut);
  EXPECT_TRUE(IsClosed(cut.negative));
  EXPECT_TRUE(IsClosed(cut.positive));
  float total = Volume(whole), a = Volume(cut.negative), b = Volume(cut.positive);
  EXPECT_GT(a, 0.0f);
  EXPECT_GT(b, 0.0f);
  EXPECT_NEAR(a + b, total, total * 1e-4f);
  for (const Mesh* half : {&cut.negative, &cut.positive}) {
    ASSERT_EQ(half->normals.size(), half->positions.size());
    ASSERT_EQ(half->uvs.size(), whole.uvs.empty() ? 0u : half->positions.size());
    for (Vector3 n : half->normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
  }
}

TEST(MeshCutter, SphereHalvesAreClosedAndAddUpForPlanesThroughCentreOffsetAndAVertex) {
  Mesh sphere = Sphere(32, 17);
  ASSERT_GT(Volume(sphere), 0.0f);
  ASSERT_TRUE(IsClosed(sphere));
  const CutCase cases[] = {
      {"through the centre", {0, 1, 0}, {0, 0, 0}},
      {"oblique and off centre", {0.3f, -0.8f, 0.5f}, {0.2f, -0.1f, 0.3f}},
      {"near the top", {0, 1, 0}, {0, 0.93f, 0}},
      // Through a corner of the mesh: the corner is shared, not split into a sliver.
      {"through a vertex", {1, 0.2f, 0.1f}, sphere.positions[40]},
      {"along a ring of vertices", {0, 1, 0}, sphere.positions[1 + 32 * 5]},
  };
  for (const CutCase& c : cases) ExpectSoundHalves(sphere, CutMesh(sphere, Plane::FromNormalAndPoint(c.normal, c.point)), c.name);
}

TEST(MeshCutter, FlatShadedBoxCutsClosedThroughEdgesAndThroughASingleCorner) {
  Mesh box = PrimitiveMeshes::Build(PrimitiveType::Box);
  const CutCase cases[] = {
      {"across the middle", {1, 0, 0}, {0.1f, 0, 0}},
      {"diagonal through two edges", {1, 1, 0}, {0, 0, 0}},
      // x + 2y + z/2 = -0.25 passes through the corner (0.5, -0.5, 0.5) and no other.
      {"through one corner", {1, 2, 0.5f}, {0.5f, -0.5f, 0.5f}},
      // x + y + z = 0.5 passes through three corners at once.
      {"through three corners", {1, 1, 1}, {0.5f, 0.5f, -0.5f}},
  };
  for (const CutCase& c : cases) ExpectSoundHalves(box, CutMesh(box, Plane::FromNormalAndPoint(c.normal, c.point)), c.name);
}

TEST(MeshCutter, CutCornersInterpolateNormalsAndCoordinatesAndCapsFaceOutwardWithPlanarCoordinates) {
  Mesh sphere = Sphere(24, 12);
  Plane plane = Plane::FromNormalAndPoint({0.2f, 1, -0.3f}, {0, 0.25f, 0});
  MeshCut cut = CutMesh(sphere, plane);
  ASSERT_TRUE(cut.isCut);
  Vector3 n = plane.normal;
  Vector3 u = Vector3::Cross(n, Vector3::Right()).Normalized();
  Vector3 v = Vector3::Cross(n, u);
  for (const Mesh* half : {&cut.negative, &cut.positive}) {
    Vector3 outward = half == &cut.negative ? n : -n;
    size_t capCorners = 0;
    for (size_t i = 0; i < half->positions.size(); ++i) {
      Vector3 p = half->positions[i];
      Vector2 uv = half->uvs[i];
      if ((half->normals[i] - outward).SqrMagnitude() < 1e-8f) {
        // A cap corner: on the plane, its coordinate the point projected on the plane.
        ++capCorners;
        EXPECT_NEAR(plane.GetDistanceToPoint(p), 0.0f, 1e-4f);
        EXPECT_NEAR(uv.x, Vector3::Dot(p, u), 1e-4f);
        EXPECT_NEAR(uv.y, Vector3::Dot(p, v), 1e-4f);
      } else {
        // A surface corner, old or new on a cut edge: coordinates stay the linear function of
        // position the sphere was made with, normals stay close to the radial direction.
        EXPECT_NEAR(uv.x, p.x + 2.0f, 1e-4f);
        EXPECT_NEAR(uv.y, p.y - 1.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(half->normals[i], p.Normalized()), 0.98f);
      }
    }
    EXPECT_GT(capCorners, 3u);
    // Every cap triangle winds outward.
    for (size_t t = 0; t + 2 < half->indices.size(); t += 3) {
      uint32_t a = half->indices[t], b = half->indices[t + 1], c = half->indices[t + 2];
      if ((half->normals[a] - outward).SqrMagnitude() > 1e-8f) continue;
      Vector3 face = Vector3::Cross(half->positions[b] - half->positions[a], half->positions[c] - half->positions[a]);
      EXPECT_GT(Vector3::Dot(face, outward), 0.0f);
    }
  }
}

TEST(MeshCutter, PlanesThatMissOrTouchOrHaveNoDirectionCutNothing) {
  Mesh box = PrimitiveMeshes::Build(PrimitiveType::Box);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Miss {
    const char* name;
    Plane plane;
    int side;
  };
  const Miss cases[] = {
      {"wholly behind", Plane::FromNormalAndPoint({0, 1, 0}, {0, 2, 0}), -1},
      {"wholly in front", Plane::FromNormalAndPoint({0, 1, 0}, {0, -2, 0}), 1},
      {"touching a face", Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.5f, 0}), -1},
      {"touching a corner", Plane::FromNormalAndPoint({1, 1, 1}, {0.5f, 0.5f, 0.5f}), -1},
      {"zero normal", Plane({0, 0, 0}, 0.0f), 0},
      {"near-zero normal", Plane({1e-9f, 0, 0}, 0.0f), 0},
      {"not a number", Plane({nan, 1, 0}, 0.0f), 0},
  };
  for (const Miss& c : cases) {
    SCOPED_TRACE(c.name);
    MeshCut cut = CutMesh(box, c.plane);
    EXPECT_FALSE(cut.isCut);
    EXPECT_EQ(cut.side, c.side);
    EXPECT_TRUE(cut.negative.positions.empty());
    EXPECT_TRUE(cut.positive.positions.empty());
  }
}

}  // namespace
}  // namespace engine::test
