/*
 * Runs the cosmetic shop from catalogue to purchase. Awake completes the catalogue rows, then
 * Start finds the other managers, creates the button and marks the rows the player owns. A click
 * on an item either wears it, buys it with coins or asks for a rewarded advertisement, and a
 * completed purchase goes through ItemBought, which saves ownership, equips the item and refreshes
 * the UI. The saved item list is the lasting record of ownership; the itemUnlocked flags are a
 * copy of it that must be kept in step.
 */
#include "cosmetics/ShopManager.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/ManagerView.h"
#include "cosmetics/ItemEquipment.h"
#include "cosmetics/ShopScreen.h"
#include "cosmetics/ShopUiHost.h"
#include "persistence/PlayerPreferences.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "rewards/BestAdManager.h"

namespace game {

namespace {

constexpr ItemType ITEM_TYPES[] = {ItemType::Hat, ItemType::Skin};
constexpr float OPEN_SOUND_PITCH = 0.8f;

// Converts to the saved form, which keeps only id and type and drops the worn object.
std::vector<SavedItem> Saved(const std::array<ShopItem, 2>& items) {
  std::vector<SavedItem> saved;
  for (const ShopItem& item : items) saved.push_back({item.uid, item.itemType});
  return saved;
}

}  // namespace

// Runs even when the shop is inactive, so the manager is registered and its prices are set in
// either case.
void ShopManager::Awake() {
  RootManager::Of(GetWorld()).Register(&RootManager::shopManager, this);
  AdjustItems();
}

void ShopManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::shopManager, this); }

// Derives type and price from the list a row stands in and from its quality, so a Rare hat gets
// type Hat and price 4000. LoadSavedItems compares itemType and therefore relies on this having
// run first.
void ShopManager::AdjustItems() {
  for (ItemType type : ITEM_TYPES) {
    for (GameAvailableItem& entry : CatalogueOf(type)) {
      entry.itemType = type;
      entry.itemPrice = PriceOf(entry.itemQuality);
    }
  }
}

int ShopManager::PriceOf(ItemQuality quality) {
  switch (quality) {
    case ItemQuality::Legendary: return LEGENDARY_PRICE;
    case ItemQuality::Epic: return EPIC_PRICE;
    case ItemQuality::Rare: return RARE_PRICE;
    case ItemQuality::Common: return COMMON_PRICE;
  }
  throw ArgumentOutOfRange("quality");
}

Color ShopManager::QualityColor(ItemQuality quality) const {
  switch (quality) {
    case ItemQuality::Legendary: return legendaryColor;
    case ItemQuality::Epic: return epicColor;
    case ItemQuality::Rare: return rareColor;
    case ItemQuality::Common: return commonColor;
  }
  throw ArgumentOutOfRange("quality");
}

const std::string& ShopManager::QualityName(ItemQuality quality) const {
  switch (quality) {
    case ItemQuality::Legendary: return legendaryQualityName;
    case ItemQuality::Epic: return epicQualityName;
    case ItemQuality::Rare: return rareQualityName;
    case ItemQuality::Common: return commonQualityName;
  }
  throw ArgumentOutOfRange("quality");
}

void ShopManager::Start() {
  // An inactive shop gets no manager references, no button and no ownership flags.
  if (!shopActive) return;
  LoadManagers();
  if (!shopButton) CreateShopButton();
  LoadSavedItems();
}

// Reaches the UI manager as a plain Component, so its concrete type is not needed here. Gives null
// when there is none, and callers then create nothing.
Transform* ShopManager::UiRoot() {
  auto* ui = dynamic_cast<Component*>(ResolveEntity(&GetWorld(), uiManager.Id()));
  return ui ? &ui->transform() : nullptr;
}

ShopUiHost* ShopManager::uiHost() { return ManagerView<ShopUiHost>(GetWorld(), uiManager); }

void ShopManager::CreateShopButton() {
  Transform* root = UiRoot();
  if (!root || shopUIButton.empty()) return;
  auto& resources = GetWorld().GetService<engine::Resources>();
  shopButton = engine::Instantiate(GetWorld(), *resources.LoadTemplate(shopUIButton), root);
  auto* button = shopButton->GetComponentInChildren<engine::Button>(true);
  if (!button) return;
  // The listener holds a Ref and tests it at each press, because the button may outlive this
  // manager.
  Ref<ShopManager> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OpenShopScreen();
  });
}

void ShopManager::OpenShopScreen() {
  // One screen at a time: further presses do nothing while a screen is open.
  if (activeUiController) return;
  Transform* root = UiRoot();
  if (!root || shopScreenTemplate.empty()) return;
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx("Button", OPEN_SOUND_PITCH, false, 0.5f, 1.0f);
  auto& resources = GetWorld().GetService<engine::Resources>();
  GameObject* screen = engine::Instantiate(GetWorld(), *resources.LoadTemplate(shopScreenTemplate), root);
  activeUiController = screen->GetComponentInChildren<ShopScreen>(true);
}

void ShopManager::LoadSavedItems() {
  auto& prefs = PlayerPreferences::Of(GetWorld());
  std::vector<SavedItem> owned = prefs.GetSavedItems();
  // An empty save means a new player, who is given the basic hat and skin, both with id 0. They
  // are written back at once, so the saved list and the flags agree from the start.
  if (owned.empty()) {
    owned = Saved(ItemEquipment::BASIC_ITEMS);
    prefs.SaveItems(owned);
  }
  for (ItemType type : ITEM_TYPES) {
    for (GameAvailableItem& entry : CatalogueOf(type)) {
      // Each flag is computed afresh, so calling this again also locks rows that are no longer in
      // the saved list.
      entry.itemUnlocked = std::any_of(owned.begin(), owned.end(), [&entry](const SavedItem& s) {
        return s.itemType == entry.itemType && s.uid == entry.itemUID;
      });
    }
  }
  if (ShopUiHost* ui = uiHost()) ui->UpdateShop();
}

// Any type other than Hat selects the skins; unlike PriceOf, this does not throw on an unknown
// value.
std::vector<GameAvailableItem>& ShopManager::CatalogueOf(ItemType type) {
  return type == ItemType::Hat ? availableHatItems : availableSkinItems;
}

const std::vector<GameAvailableItem>& ShopManager::GetAvailableItemsFor(ItemType type) const {
  return type == ItemType::Hat ? availableHatItems : availableSkinItems;
}

// The result points into the catalogue vector, so it must not be kept across a change to that
// list. No item, or an id the list lacks, gives null, which the getters below turn into an empty
// icon or string.
const GameAvailableItem* ShopManager::GetItemInfo(const std::optional<ShopItem>& item) const {
  if (!item) return nullptr;
  for (const GameAvailableItem& entry : GetAvailableItemsFor(item->itemType))
    if (entry.itemUID == item->uid) return &entry;
  return nullptr;
}

SpriteRef ShopManager::GetItemIcon(const std::optional<ShopItem>& item) const {
  const GameAvailableItem* info = GetItemInfo(item);
  return info ? info->itemIcon : nullptr;
}

std::string ShopManager::GetItemObj(const std::optional<ShopItem>& item) const {
  const GameAvailableItem* info = GetItemInfo(item);
  return info ? info->itemTemplate : std::string();
}

std::string ShopManager::GetItemName(const std::optional<ShopItem>& item) const {
  const GameAvailableItem* info = GetItemInfo(item);
  return info ? info->itemName : std::string();
}

// Without an open screen there is no active tab, so the result is empty.
std::optional<ItemType> ShopManager::GetActiveShopType() const {
  if (!activeUiController) return std::nullopt;
  return activeUiController->activeTab;
}

// Ownership is tested first, so an owned item is worn whatever its source. Ids missing from the
// catalogue are ignored.
void ShopManager::ShopItemClicked(const ShopItem& item) {
  const GameAvailableItem* info = GetItemInfo(item);
  if (!info) return;
  if (info->itemUnlocked) {
    WearAndRefresh(item);
    return;
  }
  if (info->itemSource != ItemSource::Rewarded) {
    TryBuyItem(item);
    return;
  }
  if (!Need(adManager, "adManager")) return;
  // Nothing is unlocked here. The item is noted before the advertisement is requested, so that the
  // ad manager knows which one the reward is for.
  adManager->currentShopItem = item;
  adManager->ShowRewardedWith(RewardedContext::ShopUnlock, true);
}

void ShopManager::TryBuyItem(const ShopItem& item) {
  auto& prefs = PlayerPreferences::Of(GetWorld());
  const GameAvailableItem* info = GetItemInfo(item);
  if (!info) return;
  // Having exactly the price is enough: 4000 coins buy a Rare item and leave 0, while 3999 only
  // trigger the cell's refusal. Ownership is not checked here, since ShopItemClicked has already
  // handled owned items.
  if (prefs.coins() < info->itemPrice) {
    if (ShopUiHost* ui = uiHost()) ui->TriggerShopCellNegativity(item);
    return;
  }
  // The coins are taken before ItemBought, which reads the balance again to show it.
  prefs.UpdateCoins(prefs.coins() - info->itemPrice);
  ItemBought(item, false);
}

void ShopManager::WearAndRefresh(const ShopItem& item) {
  ItemEquipment* equipment = playerEquipment.Get();
  std::optional<ShopItem> previous;
  if (equipment) {
    // Must be read before EquipItem, or it would return the new item and the old cell would not be
    // refreshed. The open tab gives the type, with Hat when no screen is open.
    previous = equipment->GetEquippedItemFor(GetActiveShopType().value_or(ItemType::Hat));
    equipment->EquipItem(item);
  }
  if (ShopUiHost* ui = uiHost()) {
    ui->UpdateSingleShopCell(item);
    if (previous) ui->UpdateSingleShopCell(*previous);
  }
}

// The common end of a purchase, also reachable through the ItemCatalogue interface. Saving and
// unlocking come before the refresh, so that the cells are redrawn from the new state.
void ShopManager::ItemBought(const ShopItem& item, bool isUnlockedExternally) {
  auto& prefs = PlayerPreferences::Of(GetWorld());
  std::vector<SavedItem> owned = prefs.GetSavedItems();
  const SavedItem saved{item.uid, item.itemType};
  // Ownership only grows; an item got twice (bought on one screen, claimed on another) is
  // still one entry.
  if (std::find(owned.begin(), owned.end(), saved) == owned.end()) {
    owned.push_back(saved);
    prefs.SaveItems(owned);
  }
  for (GameAvailableItem& entry : CatalogueOf(item.itemType))
    if (entry.itemUID == item.uid) entry.itemUnlocked = true;

  WearAndRefresh(item);
  if (ShopUiHost* ui = uiHost()) ui->UpdateCoinText(prefs.coins());
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx("ShopBought", 1.0f, false, 0.5f, 1.0f);
  if (activeUiController) activeUiController->CountCoinsTo(prefs.coins());
  // If the item just obtained is also the current unlock-progress reward, the ad manager is told
  // to move on from it. The optional is tested before it is dereferenced, and the comparison
  // covers id and type.
  if (Need(adManager, "adManager") && adManager->currentUnlockItem && *adManager->currentUnlockItem == item)
    adManager->IterateCurrentUnlockItem(isUnlockedExternally);
}

}  // namespace game
