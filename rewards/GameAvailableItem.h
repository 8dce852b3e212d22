#pragma once

#include <string>

#include "core/GameTypes.h"
#include "platform/render/Sprite.h"

namespace game {

// One entry of the cosmetic catalogue. The shop fills the price and the type at creation and
// the ownership at its first frame; the ad manager reads the catalogue to pick the next item
// the player earns by winning.
struct GameAvailableItem {
  int itemUID = 0;
  std::string itemName;
  ItemQuality itemQuality = ItemQuality::Common;
  ItemSource itemSource = ItemSource::Shop;
  // Resource path of the model: a hat worn on the head, or a body whose part colours are the skin.
  std::string itemTemplate;
  SpriteRef itemIcon;
  int itemPrice = 0;
  ItemType itemType = ItemType::Hat;
  bool itemUnlocked = false;
};

}  // namespace game
