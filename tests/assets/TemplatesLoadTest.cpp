/*
 * Builds the templates listed by GameTemplates into one shared world and steps a frame over them,
 * then separately checks the size and sample pixels of six product icons. A template missing from
 * that list is not covered.
 */
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "platform/render/Sprite.h"

namespace assets_test {
namespace {

// Every template the game loads by path, as its start-up loads them.
std::vector<std::string> GameTemplates() {
  std::vector<std::string> paths = {
      "Prefabs/VFX/AreaUnlockVfx", "Prefabs/Tutorial", "Prefabs/Player/Player", "Prefabs/Player/fPrefab",
      "Prefabs/Player/Customer", "Prefabs/Money/Money", "Prefabs/Market/Products/USING/Food",
      "Prefabs/Market/Products/USING/SodaPack", "Prefabs/Market/Products/USING/Steak",
      "Prefabs/Market/Products/USING/Egg", "Prefabs/Market/Products/USING/Fruits",
      "Prefabs/Market/Products/USING/Cookies", "Prefabs/Market/PriceTag", "Prefabs/Levels/Level1",
      "Prefabs/PeoplePrefabs/Worker", "Prefabs/PeoplePrefabs/Cashier"};
  // Adds twenty people, Male and Female 1 to 10.
  for (int i = 1; i <= 10; ++i) {
    paths.push_back("Prefabs/PeoplePrefabs/Male/" + std::to_string(i));
    paths.push_back("Prefabs/PeoplePrefabs/Female/" + std::to_string(i));
  }
  for (int i = 1; i <= 5; ++i) paths.push_back("Prefabs/RunnerPaths/Runner" + std::to_string(i));
  return paths;
}

TEST_F(AssetTest, EveryGameTemplateLoadsAndBuilds) {
  for (const std::string& path : GameTemplates()) {
    SCOPED_TRACE(path);
    engine::GameObject* root = nullptr;
    // Fatal on failure, so the first broken template ends the test and later paths are not tried;
    // the trace names the culprit.
    ASSERT_NO_THROW(root = Make(path));
    ASSERT_NE(root, nullptr);
    // A root without children counts as a failed build.
    EXPECT_GT(root->transform().childCount(), 0);
  }
  // A frame over all of them at once: nothing they set up on waking falls over.
  EXPECT_NO_THROW(world.Frame(1.0f / 60.0f));
}

TEST_F(AssetTest, ProductIconsAreSquarePicturesWithTransparentCornersAndSolidMiddles) {
  for (const char* type : {"Meat", "Fruit", "Dairy", "Snack", "Drink", "Food"}) {
    SCOPED_TRACE(type);
    engine::SpriteRef icon = resources().LoadSprite(std::string("Canvas/producticons/") + type + "_Sprite");
    // The pixel arithmetic below relies on these dimensions.
    ASSERT_EQ(icon->width, 256);
    ASSERT_EQ(icon->height, 256);
    // Pixels lie row by row at four bytes each with alpha last: (128, 140) reads byte (140 * 256 +
    // 128) * 4 + 3 = 143875.
    auto alpha = [&](int x, int y) { return icon->rgba[(static_cast<size_t>(y) * icon->width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(255, 255), 0);
    EXPECT_EQ(alpha(128, 140), 255);
  }
}

}  // namespace
}  // namespace assets_test
