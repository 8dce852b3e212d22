#pragma once

#include <optional>

#include "core/DuoBehaviour.h"
#include "core/ShopItem.h"

namespace game {

class ItemCatalogue;
struct GameAvailableItem;

// The gate for advertisements and the keeper of the unlock progress: the next shop item the
// player earns by winning. Advertisements are switched off, so no advertising service is asked:
// a rewarded request is granted inside the call as if watched to the end, and a level
// completion is followed at once by the interstitial's.
class BestAdManager : public DuoBehaviour {
 public:
  static constexpr bool IS_ADS_ACTIVE = false;
  static constexpr int INTERSTITIAL_INTERVAL = 1;
  static constexpr int UNLOCK_ITEM_PROGRESS = 20;
  static constexpr int MAX_STORED_PROGRESS = 100;

  std::optional<ShopItem> currentShopItem;
  std::optional<ShopItem> currentUnlockItem;
  // Grows by UNLOCK_ITEM_PROGRESS per won level and is not capped here; the save is.
  int currentUnlockProgress = 0;
  RewardedContext currentRewardedContext = RewardedContext::None;
  int lastRewardedLevel = -1;
  int currentInterstitialCounter = 0;
  bool isCurrentLevelWin = false;

  void ShowRewardedWith(RewardedContext context, bool isWin);
  bool IsRewardedReady() const { return false; }
  bool IsInterstitialReady() const { return false; }
  void RewardedCompleted();
  void LevelCompleted(bool isWin);
  void InterstitialCompleted();
  void LoadCurrentUnlockItem();
  void IterateCurrentUnlockItem(bool resetProgress);
  void LoseCurrentUnlockItem();
  void IncreaseUnlockProgress();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  ItemCatalogue* catalogue();
  const GameAvailableItem* NextUnlockEntry(const ShopItem& compared);
  int MultipliedCoins();
};

}  // namespace game
