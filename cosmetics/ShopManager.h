#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/DuoBehaviour.h"
#include "core/ShopItem.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "rewards/GameAvailableItem.h"
#include "rewards/ItemCatalogue.h"

namespace game {

class ItemEquipment;
class ShopScreen;
class ShopUiHost;

// The cosmetic shop: the catalogue of hats and skins with their prices by quality, what the
// player owns, and the three ways of getting an item (coins, a rewarded advertisement, the
// unlock-progress reward). It creates the shop button and, on demand, the shop screen, and
// holds the colours and names the screen uses.
class ShopManager : public DuoBehaviour, public ItemCatalogue {
 public:
  using GameAvailableItem = game::GameAvailableItem;

  static constexpr int LEGENDARY_PRICE = 10000;
  static constexpr int EPIC_PRICE = 6000;
  static constexpr int RARE_PRICE = 4000;
  static constexpr int COMMON_PRICE = 2000;
  static constexpr float COUNTER_DURATION = 1.0f;

  bool shopActive = true;
  // Resource paths of the screen and of the button that opens it.
  std::string shopScreenTemplate;
  std::string shopUIButton;
  Color equippedTextColor{0.5f, 0.9f, 0.1f, 1};
  Color ownedTextColor{0.1f, 0.65f, 0.9f, 1};
  Color priceTextColor{0.1f, 0.65f, 0.9f, 1};
  Color lockedItemColor{0.8f, 0.8f, 0.8f, 1};
  Color rewardedWatchTextColor{1, 0.45f, 0.55f, 1};
  SpriteRef lockedItemSprite;
  SpriteRef rewardedItemSprite;
  std::string legendaryQualityName = "Legend";
  Color legendaryColor{1, 0.625f, 0, 1};
  std::string epicQualityName = "Epic";
  Color epicColor{0.835f, 0, 0.835f, 1};
  std::string rareQualityName = "Rare";
  Color rareColor{0, 0.8f, 0.8f, 1};
  std::string commonQualityName = "Basic";
  Color commonColor{0.65f, 0.65f, 0.65f, 1};
  std::vector<GameAvailableItem> availableHatItems;
  std::vector<GameAvailableItem> availableSkinItems;
  Ref<ShopScreen> activeUiController;
  Ref<GameObject> shopButton;
  // The player's equipment, which registers itself here at its first frame.
  Ref<ItemEquipment> playerEquipment;

  static int PriceOf(ItemQuality quality);
  Color QualityColor(ItemQuality quality) const;
  const std::string& QualityName(ItemQuality quality) const;

  const GameAvailableItem* GetItemInfo(const std::optional<ShopItem>& item) const;
  SpriteRef GetItemIcon(const std::optional<ShopItem>& item) const;
  std::string GetItemObj(const std::optional<ShopItem>& item) const;
  std::string GetItemName(const std::optional<ShopItem>& item) const;
  const std::vector<GameAvailableItem>& GetAvailableItemsFor(ItemType type) const override;
  std::optional<ItemType> GetActiveShopType() const;
  void LoadSavedItems();
  void ShopItemClicked(const ShopItem& item);
  void TryBuyItem(const ShopItem& item);
  void ItemBought(const ShopItem& item, bool isUnlockedExternally) override;
  // Creates the shop screen unless one is open; the shop button's press.
  void OpenShopScreen();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AdjustItems();
  void CreateShopButton();
  void WearAndRefresh(const ShopItem& item);
  ShopUiHost* uiHost();
  Transform* UiRoot();
  std::vector<GameAvailableItem>& CatalogueOf(ItemType type);
};

}  // namespace game
