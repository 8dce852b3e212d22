#pragma once

namespace game {

class ShopItem;

// What the shop asks of the UI manager above it: refreshing the open shop screen, its error
// animation, and the in-game coin counter.
class ShopUiHost {
 public:
  virtual ~ShopUiHost() = default;
  virtual void UpdateShop() = 0;
  virtual void UpdateSingleShopCell(const ShopItem& item) = 0;
  virtual void TriggerShopCellNegativity(const ShopItem& item) = 0;
  virtual void UpdateCoinText(int amount) = 0;
};

}  // namespace game
