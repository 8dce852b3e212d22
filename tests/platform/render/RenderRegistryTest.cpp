/*
 * Checks how renderers enter and leave the world's render registry, and what a renderer reports
 * for drawing: visibility, world matrix and material. The registry lists renderers by existence
 * alone, so being hidden is a separate question asked of the renderer. Matrix and colour are read
 * again after changes to a parent or a material, to catch values that went stale.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"

using namespace engine;

TEST(RenderRegistry, ListsRenderersInCreationOrderAndDropsDestroyedOnes) {
  World world;
  auto* a = world.CreateObject("a")->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  GameObject* b = world.CreateObject("b");
  b->AddComponent<MeshRenderer>(PrimitiveType::Box);
  auto* c = world.CreateObject("c")->AddComponent<MeshRenderer>(PrimitiveType::HexPrism);
  auto* icon = world.CreateObject("icon")->AddComponent<SpriteRenderer>();
  // Fetched only after the renderers were added, and they must be listed all the same.
  auto& registry = world.GetService<RenderRegistry>();

  ASSERT_EQ(registry.MeshRenderers().size(), 3u);
  world.Destroy(b);
  EXPECT_EQ(registry.MeshRenderers(), (std::vector<MeshRenderer*>{a, c}));
  EXPECT_EQ(registry.SpriteRenderers(), (std::vector<SpriteRenderer*>{icon}));
  // A renderer added after a removal lands at the end, and removing it later still works.
  auto* d = world.CreateObject("d")->AddComponent<MeshRenderer>();
  // The cast picks the removal of a component. The renderer has to leave the list although its
  // object lives on.
  world.Destroy(static_cast<Component*>(a));  // the component alone, its object stays
  EXPECT_EQ(registry.MeshRenderers(), (std::vector<MeshRenderer*>{c, d}));
  world.Destroy(&d->gameObject());
  EXPECT_EQ(registry.MeshRenderers(), (std::vector<MeshRenderer*>{c}));
}

TEST(RenderRegistry, HiddenRenderersStayListedButAreNotVisible) {
  World world;
  GameObject* parent = world.CreateObject("parent");
  auto* r = world.CreateObject("child", &parent->transform())->AddComponent<MeshRenderer>();
  EXPECT_TRUE(r->IsVisible());
  parent->SetActive(false);
  EXPECT_FALSE(r->IsVisible());
  parent->SetActive(true);
  // The parent is active again by now, so only the renderer's own switch can hide it.
  r->SetEnabled(false);
  EXPECT_FALSE(r->IsVisible());
  EXPECT_EQ(world.GetService<RenderRegistry>().MeshRenderers().size(), 1u);
}

TEST(Renderer, WorldMatrixFollowsTheTransformAndItsParents) {
  World world;
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
  auto* r = child->AddComponent<MeshRenderer>();
  child->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetLocalPosition({0, 2, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  parent->transform().SetLocalEulerAngles({0, 90, 0});  // yaw 90: +z turns to +x

  Vector3 corner = r->WorldMatrix().MultiplyPoint({0, 0, 0.5f});
  Vector3 expected = child->transform().TransformPoint({0, 0, 0.5f});
  EXPECT_NEAR(corner.x, expected.x, 1e-4f);
  EXPECT_NEAR(corner.y, expected.y, 1e-4f);
  EXPECT_NEAR(corner.z, expected.z, 1e-4f);
  // The child's offset of 1 along x turns to -z under the yaw and adds nothing to x, which leaves
  // 0.5 * 2 = 1.
  EXPECT_NEAR(corner.x, 1.0f, 1e-4f);  // the half-unit forward step, scaled by 2, now along +x

  parent->transform().SetLocalPosition({0, 5, 0});
  // The matrix was already read once above, so a cached copy must notice that the parent moved.
  EXPECT_NEAR(r->WorldMatrix().MultiplyPoint({}).y, 5.0f, 1e-4f);
}

TEST(Renderer, OwnMaterialIsACopySoSharedUsersKeepTheirs) {
  World world;
  auto shared = std::make_shared<Material>("Ring");
  shared->SetFloat("_Arc2", 90.0f);
  auto* a = world.CreateObject("a")->AddComponent<SpriteRenderer>();
  auto* b = world.CreateObject("b")->AddComponent<SpriteRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  a->SetColor({1, 0.5f, 1, 1});

  // The first call to material() gives the renderer its own copy, which sharedMaterial() returns
  // from then on. The copy keeps the float set earlier, and its colour replaces the one set on the
  // renderer.
  a->material()->SetColor(Color{0, 0, 0, 0.05f});
  EXPECT_EQ(a->material(), a->sharedMaterial());
  EXPECT_NE(a->sharedMaterial(), shared);
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_Arc2"), 90.0f);
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(a->DrawColor(), (Color{0, 0, 0, 0.05f}));
  // b never asked for its own material, so it still follows edits to the shared one.
  shared->SetFloat("_Arc2", 180.0f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Arc2"), 180.0f);
}
