#pragma once

#include <optional>

#include "core/GameTypes.h"

namespace game {

class ShopItem;

// What the UI manager forwards to the open shop screen. The shop builds its screen under the
// UI manager's object; the screen's controller implements this.
class ShopScreenView {
 public:
  virtual ~ShopScreenView() = default;
  virtual std::optional<ItemType> ActiveTab() const = 0;
  virtual void OpenShop(std::optional<ItemType> selectedTab, bool isRefresh) = 0;
  virtual void UpdateCell(const ShopItem& item) = 0;
  virtual void TriggerCellNegativity(const ShopItem& item) = 0;
};

}  // namespace game
