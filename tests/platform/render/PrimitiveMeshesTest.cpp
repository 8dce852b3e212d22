/*
 * Checks the built-in shapes and the mesh builder by recomputing geometry from the raw positions,
 * normals and indices. The main case walks each triangle of each shape and compares its winding
 * with the stored normal and with the direction away from the centre. The others cover sharing of
 * built meshes, the hexagonal prism's layout, shape names and flat shading.
 */
#include <gtest/gtest.h>

#include "platform/render/PrimitiveMeshes.h"

using namespace engine;

namespace {

// The size is the full extent along each axis, with 0 for the axis in which a shape is flat.
struct ShapeCase {
  PrimitiveType type;
  Vector3 size;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

// Every shape: the documented size, unit normals, and triangles wound so that the cross
// product of their edges points out of the shape (the renderer's culling depends on it).
TEST(PrimitiveMeshes, ShapesHaveTheirSizeAndOutwardWinding) {
  // The hexagonal prism measures 1 from corner to corner along x, so from flat to flat along z it
  // is sqrt(3) / 2, about 0.866.
  const ShapeCase cases[] = {
      {PrimitiveType::Box, {1, 1, 1}},        {PrimitiveType::Sphere, {1, 1, 1}},
      {PrimitiveType::Cylinder, {1, 2, 1}},   {PrimitiveType::Capsule, {1, 2, 1}},
      {PrimitiveType::Plane, {10, 0, 10}},    {PrimitiveType::Quad, {1, 1, 0}},
      {PrimitiveType::HexPrism, {1, 1, 0.8660254f}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::string(PrimitiveTypeName(c.type)));
    const Mesh& mesh = *PrimitiveMeshes::Shared(c.type);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    ExpectNear(mesh.BoundsSize(), c.size);
    ExpectNear(mesh.BoundsCenter(), Vector3{});
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
      uint32_t i0 = mesh.indices[t * 3], i1 = mesh.indices[t * 3 + 1], i2 = mesh.indices[t * 3 + 2];
      Vector3 a = mesh.positions[i0], b = mesh.positions[i1], cc = mesh.positions[i2];
      Vector3 face = Vector3::Cross(b - a, cc - a);
      // Stops here because a triangle without area has no direction, which would make the winding
      // checks below meaningless.
      ASSERT_GT(face.Magnitude(), 1e-7f) << "degenerate triangle " << t;
      Vector3 n = mesh.normals[i0];
      EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
      EXPECT_GT(Vector3::Dot(face, n), 0.0f) << "triangle " << t << " wound against its normal";
      Vector3 centroid = (a + b + cc) / 3.0f;
      // The centroid test suits closed shapes around the origin. Plane and Quad pass through the
      // origin, where that product is zero, so their facing is checked by axis: up for Plane,
      // towards -z for Quad.
      if (c.type == PrimitiveType::Plane) EXPECT_GT(face.y, 0.0f);
      else if (c.type == PrimitiveType::Quad) EXPECT_LT(face.z, 0.0f);
      else EXPECT_GT(Vector3::Dot(face, centroid), 0.0f) << "triangle " << t << " faces inward";
    }
  }
}

TEST(PrimitiveMeshes, SharedCopiesAreBuiltOnceAndCustomHasNone) {
  EXPECT_EQ(PrimitiveMeshes::Shared(PrimitiveType::Box).get(), PrimitiveMeshes::Shared(PrimitiveType::Box).get());
  EXPECT_EQ(PrimitiveMeshes::Shared(PrimitiveType::Custom), nullptr);
  EXPECT_EQ(PrimitiveMeshes::Build(PrimitiveType::Custom).TriangleCount(), 0u);
}

TEST(PrimitiveMeshes, HexPrismIsFlatShadedWithCornersOnX) {
  const Mesh& hex = *PrimitiveMeshes::Shared(PrimitiveType::HexPrism);
  // Six sides of two triangles make 12, and the two ends share the other 12.
  EXPECT_EQ(hex.TriangleCount(), 6u * 2 + 6u * 2);
  EXPECT_NEAR(hex.boundsMax.x, 0.5f, 1e-5f);
  // A side's four corners share the normal that points at the middle of that side.
  ExpectNear(hex.normals[0], Vector3{0.8660254f, 0, 0.5f});
  // With corners on x at 0 and 60 degrees, the side's middle lies at 30: cos 0.866, sin 0.5.
  ExpectNear(hex.normals[1], hex.normals[0]);
}

TEST(PrimitiveType, NamesRoundTrip) {
  // Relies on Custom being the last enumerator and the values running from 0 without gaps; a type
  // placed after it would not be covered.
  for (int t = 0; t <= static_cast<int>(PrimitiveType::Custom); ++t) {
    auto type = static_cast<PrimitiveType>(t);
    EXPECT_EQ(ParsePrimitiveType(PrimitiveTypeName(type)), type);
  }
  EXPECT_FALSE(ParsePrimitiveType("Cube").has_value());
}

TEST(Mesh, FromTrianglesGivesFlatNormalsAndBounds) {
  // The first triangle's edges (0, 1, 0) and (1, 0, 0) cross to (0, 0, -1). The second's cross to
  // (-2, 0, 0), which has to be scaled to unit length. The corner at the origin appears twice,
  // with a different normal each time.
  Mesh m = Mesh::FromTriangles({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 1, 0}});
  ASSERT_EQ(m.TriangleCount(), 2u);
  ExpectNear(m.normals[0], {0, 0, -1});
  ExpectNear(m.normals[2], {0, 0, -1});
  ExpectNear(m.normals[3], {-1, 0, 0});
  ExpectNear(m.boundsMin, {0, 0, 0});
  ExpectNear(m.boundsMax, {1, 1, 2});
}
