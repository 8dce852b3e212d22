/*
 * Checks the world-space boxes of mesh and sprite renderers, and the rules for a mesh's outline
 * width. The boxes are read repeatedly while scale, rotation, parent position, mesh and billboard
 * mode change, so each reading must reflect the latest state. The outline cases follow one
 * material shared by two renderers until one of them takes its own copy.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

void ExpectBox(const Bounds& b, Vector3 min, Vector3 max) {
  EXPECT_NEAR(b.min().x, min.x, 1e-4f);
  EXPECT_NEAR(b.min().y, min.y, 1e-4f);
  EXPECT_NEAR(b.min().z, min.z, 1e-4f);
  EXPECT_NEAR(b.max().x, max.x, 1e-4f);
  EXPECT_NEAR(b.max().y, max.y, 1e-4f);
  EXPECT_NEAR(b.max().z, max.z, 1e-4f);
}

}  // namespace

TEST(RendererBounds, FollowTheMeshThroughParentScaleRotationAndMoves) {
  World world;
  GameObject* shelf = world.CreateObject("Shelf");
  shelf->transform().SetPosition({5, 0, 0});
  shelf->transform().SetLocalScale({2, 2, 2});
  GameObject* crate = world.CreateObject("Crate", &shelf->transform());
  crate->transform().SetLocalPosition({0, 1, 0});
  crate->transform().SetLocalScale({1, 0.5f, 3});
  auto* box = crate->AddComponent<MeshRenderer>(PrimitiveType::Box);
  // Unit box, scaled (2, 1, 6) in the world, centred at (5, 2, 0).
  ExpectBox(box->bounds(), {4, 1.5f, -3}, {6, 2.5f, 3});
  // A quarter turn about y swaps the x and z spans.
  crate->transform().SetLocalEulerAngles({0, 90, 0});
  ExpectBox(box->bounds(), {2, 1.5f, -1}, {8, 2.5f, 1});
  shelf->transform().SetPosition({0, 0, 10});
  // Moving the shelf takes the crate's centre to (0, 2, 10), with the turned spans of 6 along x
  // and 2 along z kept.
  ExpectBox(box->bounds(), {-3, 1.5f, 9}, {3, 2.5f, 11});

  // A custom mesh off its object's origin, and none at all.
  auto piece = std::make_shared<Mesh>(Mesh::FromTriangles({{1, 0, 0}, {2, 0, 0}, {1, 1, 1}}));
  box->SetCustomMesh(piece);
  crate->transform().SetLocalEulerAngles({0, 0, 0});
  // The mesh spans x 1 to 2 and y and z 0 to 1. Scaled by (2, 1, 6) and moved to (0, 2, 10), x
  // becomes 2 to 4 and z 10 to 16.
  ExpectBox(box->bounds(), {2, 2, 10}, {4, 3, 16});
  box->SetCustomMesh(nullptr);
  // Without a mesh the box shrinks to the object's position, not to the world origin.
  ExpectBox(box->bounds(), {0, 2, 10}, {0, 2, 10});
}

TEST(RendererBounds, SpritesSpanTheirQuadAndBillboardsEveryWayTheyTurn) {
  World world;
  GameObject* icon = world.CreateObject("Icon");
  icon->transform().SetPosition({0, 3, 0});
  auto* sprite = icon->AddComponent<SpriteRenderer>();
  sprite->SetSize({2, 1});
  ExpectBox(sprite->bounds(), {-1, 2.5f, 0}, {1, 3.5f, 0});
  sprite->SetBillboard(true);
  // Half the quad's diagonal, about 1.118: the farthest a corner can get from the centre however
  // the sprite turns.
  float reach = Vector2{1, 0.5f}.Magnitude();
  ExpectBox(sprite->bounds(), {-reach, 3 - reach, -reach}, {reach, 3 + reach, reach});
}

TEST(RendererOutline, TheSecondMaterialIsSharedUntilOwnedAndDrawsOnlyWhenVisible) {
  World world;
  auto* a = world.CreateObject("A")->AddComponent<MeshRenderer>(PrimitiveType::Box);
  auto* b = world.CreateObject("B")->AddComponent<MeshRenderer>(PrimitiveType::Box);
  EXPECT_EQ(a->OutlineWidth(), 0.0f);
  auto shared = std::make_shared<Material>("Outline");
  a->SetSharedOutlineMaterial(shared);
  b->SetSharedOutlineMaterial(shared);
  // A material that does not set the width gets the default; without any outline material the
  // width was 0.
  EXPECT_EQ(a->OutlineWidth(), MeshRenderer::DEFAULT_OUTLINE_WIDTH);
  shared->SetFloat(MeshRenderer::OUTLINE_WIDTH, 0.08f);
  EXPECT_EQ(b->OutlineWidth(), 0.08f);

  // Owning it copies it: edits then reach this renderer only, and never the base material.
  a->outlineMaterial()->SetColor(Color::Red());
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(b->sharedOutlineMaterial(), shared);
  EXPECT_EQ(a->DrawColor(), Color::White());
  // The width was set on the shared material before the copy was made, so the copy carries it.
  EXPECT_EQ(a->OutlineWidth(), 0.08f);
  a->outlineMaterial()->SetColor(Color::Clear());
  // A fully transparent outline counts as no outline, although the material still holds 0.08.
  EXPECT_EQ(a->OutlineWidth(), 0.0f);
  shared->SetFloat(MeshRenderer::OUTLINE_WIDTH, -1.0f);
  // A negative width is read as 0.
  EXPECT_EQ(b->OutlineWidth(), 0.0f);
}
