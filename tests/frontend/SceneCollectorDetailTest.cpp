#include <gtest/gtest.h>

#include "frontend/render/LowDetailMeshes.h"
#include "frontend/render/SceneCollector.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using engine::PrimitiveType;

// Seen from the default view (about 17 units away), a sphere of scale 2 covers some 70 pixels
// of radius, one of 1 some 35, one of 0.4 some 14 and one of 0.1 some 3.5: full detail,
// middle, coarse, coarsest.
TEST(SceneCollectorDetail, SpheresTakeCoarserCopiesAsTheyShrinkOnScreen) {
  engine::World world;
  for (float scale : {2.0f, 1.0f, 0.4f, 0.1f}) {
    auto* o = world.CreateObject("Ball");
    o->transform().SetLocalScale({scale, scale, scale});
    o->AddComponent<engine::MeshRenderer>(PrimitiveType::Sphere);
  }
  auto* can = world.CreateObject("Can");
  can->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  can->AddComponent<engine::MeshRenderer>(PrimitiveType::Cylinder);

  frontend::SceneCollector collector;
  frontend::FrameData frame;
  collector.Collect(world, 400, 800, frame);
  const size_t sphere = static_cast<size_t>(PrimitiveType::Sphere);
  EXPECT_EQ(frame.primitives[sphere].opaque.size(), 1u);
  EXPECT_EQ(frame.midDetail[sphere].opaque.size(), 1u);
  EXPECT_EQ(frame.lowDetail[sphere].opaque.size(), 1u);
  EXPECT_EQ(frame.tinySpheres.opaque.size(), 1u);
  // Only spheres have a coarsest copy: a can as small keeps the coarse one.
  EXPECT_EQ(frame.lowDetail[static_cast<size_t>(PrimitiveType::Cylinder)].opaque.size(), 1u);
  EXPECT_EQ(frame.MeshInstanceCount(), 5u);

  // Each copy is coarser than the one before, its corners on the same ball.
  const engine::Mesh& full = *engine::PrimitiveMeshes::Shared(PrimitiveType::Sphere);
  const engine::Mesh& middle = *frontend::LowDetailMeshes::Middle(PrimitiveType::Sphere);
  const engine::Mesh& coarse = *frontend::LowDetailMeshes::Shared(PrimitiveType::Sphere);
  const engine::Mesh& tiny = *frontend::LowDetailMeshes::TinySphere();
  EXPECT_LT(middle.indices.size(), full.indices.size());
  EXPECT_LT(coarse.indices.size(), middle.indices.size());
  EXPECT_LT(tiny.indices.size(), coarse.indices.size());
  for (const engine::Mesh* m : {&middle, &tiny})
    for (const engine::Vector3& p : m->positions) EXPECT_NEAR(p.Magnitude(), 0.5f, 1e-5f);
  // Every copy fills the box of the shape it stands in for.
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    const engine::Vector3 size = engine::PrimitiveMeshes::Shared(type)->BoundsSize();
    for (const engine::MeshRef& copy : {frontend::LowDetailMeshes::Middle(type), frontend::LowDetailMeshes::Shared(type)}) {
      ASSERT_TRUE(copy);
      EXPECT_NEAR(copy->BoundsSize().x, size.x, 1e-4f);
      EXPECT_NEAR(copy->BoundsSize().y, size.y, 1e-4f);
      EXPECT_NEAR(copy->BoundsSize().z, size.z, 1e-4f);
    }
  }
}

}  // namespace
