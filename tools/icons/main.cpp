// Writes every picture this tool draws into an assets folder:
//   icons ASSETS_DIR
// Product icons go to Canvas/producticons/<Type>_Sprite.png, world sprites to Prefabs/Sprites/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "ProductIcons.h"
#include "WorldSprites.h"

namespace {

constexpr int SIZE = 256;
const char* const PRODUCT_TYPES[] = {"Meat", "Fruit", "Dairy", "Snack", "Drink", "Food"};
const char* const WORLD_SPRITES[] = {"Bubble", "ZoneSquare", "ZoneCircle", "Sparkle", "Dot"};

template <class Draw>
bool Write(const std::filesystem::path& file, Draw draw, const char* name) {
  Canvas canvas(SIZE);
  if (!draw(name, canvas) || !canvas.WritePng(file.string())) {
    std::fprintf(stderr, "icons: could not write %s\n", file.c_str());
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icons ASSETS_DIR\n");
    return 2;
  }
  std::filesystem::path assets = argv[1];
  std::filesystem::path icons = assets / "Canvas" / "producticons";
  std::filesystem::path sprites = assets / "Prefabs" / "Sprites";
  std::filesystem::create_directories(icons);
  std::filesystem::create_directories(sprites);
  bool ok = true;
  for (const char* type : PRODUCT_TYPES)
    ok = Write(icons / (std::string(type) + "_Sprite.png"), ProductIcons::Draw, type) && ok;
  for (const char* name : WORLD_SPRITES) ok = Write(sprites / (std::string(name) + ".png"), WorldSprites::Draw, name) && ok;
  return ok ? 0 : 1;
}
