#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "cosmetics/ShopScreen.h"
#include "ui/ShopScreenView.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class ItemHolderController;

// The shop screen: two tabs, a coin counter and the grid of item cells of the selected tab.
// It lives from the shop button's press to CloseShop; while it is open the shop button hides.
class ShopUIController : public ShopScreen, public ShopScreenView {
 public:
  static constexpr const char* HATS_LABEL = "HATS";
  static constexpr const char* SKINS_LABEL = "SKINS";
  static constexpr const char* HATS_TAB_NAME = "HatsTab";
  static constexpr const char* SKINS_TAB_NAME = "SkinsTab";
  static constexpr float TAB_SOUND_PITCH = 1.35f;
  static constexpr float CLOSE_SOUND_PITCH = 0.5f;
  static constexpr float IDLE_TAB_ALPHA = 0.5f;

  // Resource paths of one cell and of one tab button.
  std::string itemHolderTemplate;
  std::string shopTabButton;
  Ref<GameObject> itemGridContainer;
  Ref<GameObject> tabButtonContainer;
  Ref<engine::TextLabel> shopCoinText;
  Ref<engine::Button> closeButton;
  Ref<engine::Button> addedHatsTab;
  Ref<engine::Button> addedSkinsTab;
  // Cells by item: hats and skins share ids, so the type is part of the key.
  std::map<std::pair<ItemType, int>, Ref<ItemHolderController>> shopButtons;

  std::optional<ItemType> ActiveTab() const override { return activeTab; }
  void OpenShop(std::optional<ItemType> selectedTab, bool isRefresh) override;
  void CloseShop();
  void UpdateCell(const ShopItem& item) override;
  void TriggerCellNegativity(const ShopItem& item) override;
  void CountCoinsTo(int balance) override;
  // The number the coin counter shows now (it may be counting).
  int shownCoins() const { return shownCoins_; }

 protected:
  void Start() override;

 private:
  void CreateTabs();
  Ref<engine::Button> CreateTab(const char* label, const char* objectName, ItemType type);
  void ShowTabLook();
  void RebuildCells();
  void ShowCoins(int coins);
  ItemHolderController* CellOf(const ShopItem& item) const;
  int shownCoins_ = 0;
};

}  // namespace game
