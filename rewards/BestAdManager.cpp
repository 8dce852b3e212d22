/*
 * Rewarded requests and level completions run straight through to their results: the reward goes
 * to the catalogue or the coin balance, then the UI is told through AdListener. Alongside this,
 * one eligible shop item is kept as the next to earn, with its progress, and both are written to
 * the preferences when they change. Other managers are reached through narrow interfaces, and most
 * steps are skipped when one is absent.
 */
#include "rewards/BestAdManager.h"

#include <algorithm>
#include <cmath>

#include "core/ManagerView.h"
#include "persistence/PlayerPreferences.h"
#include "rewards/AdListener.h"
#include "rewards/ItemCatalogue.h"
#include "rewards/PlayTally.h"

namespace game {

namespace {

// The search order: an eligible hat is found before a skin.
constexpr ItemType ITEM_TYPES[] = {ItemType::Hat, ItemType::Skin};

std::optional<ShopItem> FromSaved(const std::optional<SavedItem>& saved) {
  if (!saved) return std::nullopt;
  return ShopItem(saved->uid, saved->itemType);
}

std::optional<SavedItem> ToSaved(const std::optional<ShopItem>& item) {
  if (!item) return std::nullopt;
  return SavedItem{item->uid, item->itemType};
}

bool IsEligible(const GameAvailableItem& entry) {
  return !entry.itemUnlocked && entry.itemSource == ItemSource::Shop;
}

}  // namespace

void BestAdManager::Awake() { RootManager::Of(GetWorld()).Register(&RootManager::adManager, this); }

void BestAdManager::Start() {
  // Must come first: choosing an unlock item needs shopManager for the catalogue.
  LoadManagers();
  LoadCurrentUnlockItem();
}

void BestAdManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::adManager, this); }

ItemCatalogue* BestAdManager::catalogue() { return ManagerView<ItemCatalogue>(GetWorld(), shopManager); }

// Both fields are set before the completion, which reads them. For ShopUnlock, currentShopItem
// must already be set, or nothing is bought.
void BestAdManager::ShowRewardedWith(RewardedContext context, bool isWin) {
  isCurrentLevelWin = isWin;
  currentRewardedContext = context;
  RewardedCompleted();
}

// Bonus times coins times the extra multiplier less one, with both factors held to at least 1 and
// the fraction cut off: 1.5 * 15 * (2 - 1) = 22.5 pays 22. Without a tally there are no coins and
// the result is 0.
int BestAdManager::MultipliedCoins() {
  auto* tally = ManagerView<PlayTally>(GetWorld(), gameplayManager);
  auto* listener = ManagerView<AdListener>(GetWorld(), uiManager);
  const float bonus = tally ? tally->BonusMultiplierOfPlay() : 1.0f;
  const int coins = tally ? tally->CoinsOfPlay() : 0;
  const float extra = listener ? listener->ExtraMultiplierAmount() : 0.0f;
  return static_cast<int>(std::trunc(std::max(1.0f, bonus) * static_cast<float>(coins) * std::max(1.0f, extra - 1.0f)));
}

void BestAdManager::RewardedCompleted() {
  // A copy, so the test after the switch still sees this request if a called manager changes the
  // field.
  const RewardedContext context = currentRewardedContext;
  switch (context) {
    case RewardedContext::ShopUnlock:
      if (currentShopItem)
        if (ItemCatalogue* shop = catalogue()) shop->ItemBought(*currentShopItem, false);
      break;
    case RewardedContext::MultiplyCoin:
      PlayerPreferences::Of(GetWorld()).AddCoin(MultipliedCoins());
      break;
    case RewardedContext::ClaimItem:
      if (currentUnlockItem)
        if (ItemCatalogue* shop = catalogue()) shop->ItemBought(*currentUnlockItem, true);
      break;
    case RewardedContext::None:
    case RewardedContext::LoseBenefit:
      break;
  }
  // The reward has been given by now, so the listener sees the new balance or item. ShopUnlock and
  // None are not reported.
  if (context == RewardedContext::ClaimItem || context == RewardedContext::MultiplyCoin ||
      context == RewardedContext::LoseBenefit) {
    if (auto* listener = ManagerView<AdListener>(GetWorld(), uiManager))
      listener->RewardedAdCompleted(context, isCurrentLevelWin);
  }
  lastRewardedLevel = PlayerPreferences::Of(GetWorld()).GetLevel();
  // Cleared so that a later request cannot buy the same item again without a new choice.
  currentShopItem.reset();
  currentRewardedContext = RewardedContext::None;
}

void BestAdManager::LevelCompleted(bool isWin) {
  isCurrentLevelWin = isWin;
  ++currentInterstitialCounter;
  InterstitialCompleted();
}

void BestAdManager::InterstitialCompleted() {
  if (auto* listener = ManagerView<AdListener>(GetWorld(), uiManager))
    listener->InterstitialAdCompleted(isCurrentLevelWin);
}

void BestAdManager::LoadCurrentUnlockItem() {
  auto& prefs = PlayerPreferences::Of(GetWorld());
  currentUnlockItem = FromSaved(prefs.GetUnlockItem());
  currentUnlockProgress = prefs.GetUnlockItemProgress();
  // With nothing saved, the first eligible item is chosen and progress starts at 0, replacing the
  // value just loaded.
  if (!currentUnlockItem) IterateCurrentUnlockItem(true);
}

// Takes the first eligible entry that differs from the compared one, not the one after it: with
// hats 2 and 5 left, 2 leads to 5 and 5 leads back to 2. Null means no catalogue or nothing left
// to earn.
const GameAvailableItem* BestAdManager::NextUnlockEntry(const ShopItem& compared) {
  ItemCatalogue* shop = catalogue();
  if (!shop) return nullptr;
  const GameAvailableItem* comparedEntry = nullptr;
  for (ItemType type : ITEM_TYPES) {
    for (const GameAvailableItem& entry : shop->GetAvailableItemsFor(type)) {
      if (!IsEligible(entry)) continue;
      // A uid alone does not identify an item; the type must match too.
      if (entry.itemUID != compared.uid || entry.itemType != compared.itemType) return &entry;
      if (!comparedEntry) comparedEntry = &entry;
    }
  }
  // Moving on past the only item still to earn would leave nothing to earn while it is not
  // owned: it stays the one.
  return comparedEntry;
}

void BestAdManager::IterateCurrentUnlockItem(bool resetProgress) {
  const ShopItem compared = currentUnlockItem.value_or(ShopItem(-1, ItemType::Hat));
  const GameAvailableItem* next = NextUnlockEntry(compared);
  if (next) {
    currentUnlockItem = ShopItem(next->itemUID, next->itemType);
  } else {
    // The empty choice is saved as well, so the next load searches again.
    currentUnlockItem.reset();
  }
  auto& prefs = PlayerPreferences::Of(GetWorld());
  prefs.SaveUnlockItem(ToSaved(currentUnlockItem));
  if (resetProgress) {
    currentUnlockProgress = 0;
    prefs.SaveUnlockItemProgress(0);
  }
}

void BestAdManager::LoseCurrentUnlockItem() { IterateCurrentUnlockItem(true); }

void BestAdManager::IncreaseUnlockProgress() {
  // At 20 a win, five wins from 0 reach 100; a sixth makes the field 120 while 100 is saved, and a
  // reload brings back 100.
  currentUnlockProgress += UNLOCK_ITEM_PROGRESS;
  PlayerPreferences::Of(GetWorld()).SaveUnlockItemProgress(std::min(currentUnlockProgress, MAX_STORED_PROGRESS));
}

}  // namespace game
