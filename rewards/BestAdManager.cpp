#include "rewards/BestAdManager.h"

#include <algorithm>

#include "persistence/PlayerPreferences.h"

namespace game {

void BestAdManager::Awake() { RootManager::Register(RootManager::adManager, this); }

void BestAdManager::Start() {
  LoadManagers();
  currentUnlockProgress = PlayerPreferences::Instance().GetUnlockItemProgress();
}

void BestAdManager::OnDestroy() { RootManager::Release(RootManager::adManager, this); }

void BestAdManager::IncreaseUnlockProgress() {
  currentUnlockProgress += UNLOCK_ITEM_PROGRESS;
  PlayerPreferences::Instance().SaveUnlockItemProgress(std::min(currentUnlockProgress, 100));
}

}  // namespace game
