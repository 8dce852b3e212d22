#pragma once

#include <vector>

#include "rewards/GameAvailableItem.h"

namespace game {

class ShopItem;

// What the ad manager needs of the shop above it: the catalogue of one type, in display
// order, and the way an earned item is handed over.
class ItemCatalogue {
 public:
  virtual ~ItemCatalogue() = default;
  virtual const std::vector<GameAvailableItem>& GetAvailableItemsFor(ItemType type) const = 0;
  virtual void ItemBought(const ShopItem& item, bool isUnlockedExternally) = 0;
};

}  // namespace game
