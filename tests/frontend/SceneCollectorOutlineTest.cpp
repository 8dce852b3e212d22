/*
 * Collects a world of one plain and one outlined box into a frame and checks that only the second
 * gains an outline instance, styled by its own material. A second check works on the mesh alone,
 * without a world, and looks at the normals computed for a box's outline.
 */
#include <gtest/gtest.h>

#include "frontend/render/GpuMesh.h"
#include "frontend/render/SceneCollector.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using engine::Color;
using engine::PrimitiveType;

TEST(SceneCollectorOutline, OutlinedRenderersAddAnOutlineInstanceWithTheSecondMaterialsColourAndWidth) {
  engine::World world;
  auto* plain = world.CreateObject("Plain")->AddComponent<engine::MeshRenderer>(PrimitiveType::Box);
  auto* outlined = world.CreateObject("Outlined")->AddComponent<engine::MeshRenderer>(PrimitiveType::Box, Color::Red());
  (void)plain;
  auto outline = std::make_shared<engine::Material>("Outline");
  outline->SetColor(Color::Black());
  outline->SetFloat(engine::MeshRenderer::OUTLINE_WIDTH, 0.05f);
  outlined->SetSharedOutlineMaterial(outline);

  frontend::SceneCollector collector;
  frontend::FrameData frame;
  collector.Collect(world, 400, 800, frame);
  const auto& box = frame.primitives[static_cast<size_t>(PrimitiveType::Box)];
  // The outline is an extra instance beside its box, so both boxes remain opaque. The asserts stop
  // the test before the indexing below could run off a shorter list.
  ASSERT_EQ(box.opaque.size(), 2u);
  ASSERT_EQ(box.outlines.size(), 1u);
  EXPECT_FLOAT_EQ(box.outlines[0].outlineWidth, 0.05f);
  EXPECT_FLOAT_EQ(box.outlines[0].color[0], 0.0f);
  EXPECT_FLOAT_EQ(box.outlines[0].color[3], 1.0f);
  // The base colour is the first material's, unchanged by the outline.
  EXPECT_FLOAT_EQ(box.opaque[1].color[0], 1.0f);

  // The material and the frame are both reused, so this passes only if the colour is read anew and
  // the earlier outline is cleared.
  outline->SetColor(Color::Clear());
  collector.Collect(world, 400, 800, frame);
  EXPECT_EQ(frame.OutlineCount(), 0u);
}

// Around a centred cube, the normal at corner (0.5, 0.5, 0.5) should be about (0.577, 0.577,
// 0.577), whichever face the vertex belongs to.
TEST(SceneCollectorOutline, OutlineNormalsOfAFlatShadedBoxPointOutOfItsCorners) {
  engine::Mesh box = engine::PrimitiveMeshes::Build(PrimitiveType::Box);
  std::vector<engine::Vector3> normals = frontend::OutlineNormals(box);
  ASSERT_EQ(normals.size(), box.positions.size());
  for (size_t i = 0; i < normals.size(); ++i)
    EXPECT_NEAR(engine::Vector3::Dot(normals[i], box.positions[i].Normalized()), 1.0f, 1e-5f);
}

}  // namespace
