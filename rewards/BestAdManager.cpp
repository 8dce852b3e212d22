#include "rewards/BestAdManager.h"

#include <algorithm>

#include "persistence/PlayerPreferences.h"

namespace game {

void BestAdManager::Awake() { RootManager::Of(GetWorld()).Register(&RootManager::adManager, this); }

void BestAdManager::Start() {
  LoadManagers();
  currentUnlockProgress = PlayerPreferences::Of(GetWorld()).GetUnlockItemProgress();
}

void BestAdManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::adManager, this); }

void BestAdManager::IncreaseUnlockProgress() {
  currentUnlockProgress += UNLOCK_ITEM_PROGRESS;
  PlayerPreferences::Of(GetWorld()).SaveUnlockItemProgress(std::min(currentUnlockProgress, 100));
}

}  // namespace game
