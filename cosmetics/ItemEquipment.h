#pragma once

#include <array>
#include <optional>

#include "core/DuoBehaviour.h"
#include "core/ShopItem.h"

namespace game {

// What the shop and its screen need of a character's equipment, which lives above them with
// the character: the worn item of each type, wearing an item, and the items everyone owns.
class ItemEquipment : public DuoBehaviour {
 public:
  static inline const std::array<ShopItem, 2> BASIC_ITEMS{ShopItem(0, ItemType::Hat), ShopItem(0, ItemType::Skin)};

  virtual void EquipItem(const ShopItem& item) = 0;
  virtual std::optional<ShopItem> GetEquippedItemFor(ItemType type) const = 0;
  virtual bool IsWearingItem(const ShopItem& item) const = 0;
};

}  // namespace game
