/*
 * Writes a template to disk, loads and instantiates it, and checks that the JSON values arrive in
 * the renderers on the object and its child. The path runs from the file through Resources and the
 * component registry to Instantiate.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

using namespace engine;

TEST(RenderComponents, TemplatesSetTheRenderersFields) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("render-components-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Prefabs");
  std::ofstream(dir / "Prefabs" / "Tile.json") << R"({
    "components": [ { "type": "MeshRenderer",
                      "fields": { "primitive": "HexPrism", "color": "#FF8000", "castShadows": true } } ],
    "children": [ { "name": "Icon", "components": [ { "type": "SpriteRenderer",
                      "fields": { "size": [0.5, 0.25], "billboard": true, "color": [1, 1, 1, 0.5] } } ] } ] })";
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  {
    // The inner block ends the world before its folder is deleted, and before the registry that
    // Resources points to goes away.
    World world;
    auto& resources = world.GetService<Resources>();
    resources.SetRoot(dir);
    resources.SetRegistry(&registry);
    GameObject* tile = Instantiate(world, *resources.LoadTemplate("Prefabs/Tile"));
    auto* mesh = tile->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->primitive(), PrimitiveType::HexPrism);
    // FF, 80 and 00 are 255, 128 and 0.
    EXPECT_EQ(mesh->color(), Color::FromBytes(255, 128, 0));
    EXPECT_TRUE(mesh->castShadows());
    auto* icon = tile->transform().Find("Icon")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), (Vector2{0.5f, 0.25f}));
    EXPECT_TRUE(icon->billboard());
    EXPECT_FLOAT_EQ(icon->alpha(), 0.5f);
    // The child's sprite renderer does not count among the mesh renderers.
    EXPECT_EQ(world.GetService<RenderRegistry>().MeshRenderers().size(), 1u);
  }
  std::filesystem::remove_all(dir);
}
