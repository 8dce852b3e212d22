#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ShopItem.h"

namespace game {

class GUIManager;
class ShopManager;
class BestAdManager;

// What the automation snapshot shows of the shop, the worn items, the unlock progress and the
// end-level screen, read from the live objects.
struct ShopCellView {
  int uid = 0;
  ItemType itemType = ItemType::Hat;
  std::string priceText;
  std::string state;
  std::string tap;  // the object name a tap presses
};

struct ShopView {
  std::optional<ItemType> activeTab;
  std::string coinText;
  std::vector<ShopCellView> cells;
  std::vector<std::string> tabs;  // tap names of the tab buttons
  std::string closeTap;
};

struct EndLevelScreenView {
  std::string screenType;
  std::string titleText;
  std::string rewardedText;
  std::string interstitialText;
  std::string rewardedTap;
  std::string interstitialTap;
  bool interstitialShown = false;
  bool sliderShown = false;
  float sliderValue = 0.0f;
  bool fillShown = false;
  float fillAmount = 0.0f;
  std::string fillText;
};

std::optional<ShopView> GetShopView(const ShopManager& shop);
std::optional<ShopItem> EquippedItem(const ShopManager& shop, ItemType type);
std::optional<EndLevelScreenView> GetEndLevelView(const GUIManager& gui);

}  // namespace game
