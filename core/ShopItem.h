#pragma once

#include "core/GameTypes.h"

namespace game {

// Names one cosmetic item by its id within its type. Two records name the same item when id
// and type agree; the worn instance a character's equipment keeps in it is not part of that.
class ShopItem {
 public:
  int uid = 0;
  ItemType itemType = ItemType::Hat;
  Ref<GameObject> wornObject;

  ShopItem() = default;
  ShopItem(int uid_, ItemType itemType_) : uid(uid_), itemType(itemType_) {}

  bool operator==(const ShopItem& other) const { return uid == other.uid && itemType == other.itemType; }
};

const char* ItemTypeName(ItemType type);
const char* ItemQualityName(ItemQuality quality);
const char* RewardedContextName(RewardedContext context);

}  // namespace game
