// Writes every picture this tool draws into an assets folder, and with a second folder the
// game's icon for installing (aisle-runner.png, 256 pixels, and aisle-runner.svg):
//   icons ASSETS_DIR [ICON_DIR]
// Product icons go to Canvas/producticons/<Type>_Sprite.png, world sprites to Prefabs/Sprites/,
// the shop's pictures and the name tags' flags to Canvas/shop/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AppIcon.h"
#include "Canvas.h"
#include "ProductIcons.h"
#include "ShopIcons.h"
#include "WorldSprites.h"

namespace {

// Half of this is 128, the centre on which the zone markers, the sparkle and the dot place their
// shapes.
constexpr int SIZE = 256;
const char* const PRODUCT_TYPES[] = {"Meat", "Fruit", "Dairy", "Snack", "Drink", "Food"};
// Each name is both the file's stem and the key WorldSprites::Draw compares against, so one it
// does not accept makes the run end with exit code 1.
const char* const WORLD_SPRITES[] = {"Bubble", "ZoneSquare", "ZoneCircle", "Sparkle", "Dot"};
const char* const SHOP_PICTURES[] = {"Hat0",  "Hat1",  "Hat2",  "Hat3",  "Hat4",   "Hat5",     "Hat6",      "Hat7",
                                     "Skin0", "Skin1", "Skin2", "Skin3", "Skin4",  "Skin5",    "Skin6",     "Skin7",
                                     "Flag0", "Flag1", "Flag2", "Flag3", "Flag4",  "Flag5",    "Locked",    "Rewarded",
                                     "ShopButton", "SliderPointer"};

// Draws first and saves second: when draw returns false the || stops there, so no file is written
// under that name.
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
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: icons ASSETS_DIR [ICON_DIR]\n");
    return 2;
  }
  std::filesystem::path assets = argv[1];
  std::filesystem::path icons = assets / "Canvas" / "producticons";
  std::filesystem::path sprites = assets / "Prefabs" / "Sprites";
  std::filesystem::path shop = assets / "Canvas" / "shop";
  std::filesystem::create_directories(icons);
  std::filesystem::create_directories(sprites);
  std::filesystem::create_directories(shop);
  bool ok = true;
  // Write stands left of && so that it runs even after an earlier failure; with ok first, one
  // failed picture would skip the rest.
  for (const char* type : PRODUCT_TYPES)
    ok = Write(icons / (std::string(type) + "_Sprite.png"), ProductIcons::Draw, type) && ok;
  for (const char* name : WORLD_SPRITES) ok = Write(sprites / (std::string(name) + ".png"), WorldSprites::Draw, name) && ok;
  for (const char* name : SHOP_PICTURES) ok = Write(shop / (std::string(name) + ".png"), ShopIcons::Draw, name) && ok;
  if (argc == 3) {
    std::filesystem::path appIcon = argv[2];
    std::filesystem::create_directories(appIcon);
    // The lambda gives AppIcon::Draw the name-and-canvas form Write calls. It ignores the name, so
    // the empty string has no effect.
    ok = Write(appIcon / "aisle-runner.png", [](const char*, Canvas& c) { AppIcon::Draw(c); return true; }, "") && ok;
    std::FILE* svg = std::fopen((appIcon / "aisle-runner.svg").c_str(), "w");
    const std::string text = AppIcon::Svg();
    // The null test must come first, since fwrite needs an open file. A short count also clears
    // ok, and an earlier failure stays recorded.
    ok = svg && std::fwrite(text.data(), 1, text.size(), svg) == text.size() && ok;
    if (svg) std::fclose(svg);
  }
  // Exit code 1 means at least one picture failed; 2 is kept for a wrong number of arguments.
  return ok ? 0 : 1;
}
