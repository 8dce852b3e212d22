/*
 * Sets the game state for the level that ended, then hands the UI manager its coins and multiplier
 * and, after a win, the unlock progress before and after; the ad manager's own progress is only
 * read.
 */
#include "ui/LevelEndFlow.h"

#include <algorithm>

#include "gameplay/GameplayManager.h"
#include "rewards/BestAdManager.h"
#include "ui/GUIManager.h"

namespace game {

void ShowLevelEnd(GUIManager& gui, bool isWin, int collectedCoins, float multiplier) {
  RootManager& root = RootManager::Of(gui.GetWorld());
  if (GameplayManager* gameplay = root.gameplayManager.Get())
    gameplay->gameState = isWin ? GameState::WinStage : GameState::DeadStage;
  if (!isWin) {
    gui.SetUIState(UIState::FailLevel, false, collectedCoins, multiplier);
    return;
  }
  BestAdManager* ads = root.adManager.Get();
  const bool hasItem = ads && ads->currentUnlockItem;
  // Without an item the progress counts as 0, and a stored value out of range is clamped so the
  // fill starts within it.
  const int progress = hasItem ? std::clamp(ads->currentUnlockProgress, 0, BestAdManager::MAX_STORED_PROGRESS) : 0;
  const int after = std::min(progress + BestAdManager::UNLOCK_ITEM_PROGRESS, BestAdManager::MAX_STORED_PROGRESS);
  // Points into the ad manager's own item, not a copy.
  const ShopItem* item = hasItem ? &*ads->currentUnlockItem : nullptr;
  gui.SetUIState(UIState::SuccessLevel, false, collectedCoins, multiplier, "SKIP LEVEL?", "RETRY", true, hasItem,
                 progress / 100.0f, after / 100.0f, item);
}

}  // namespace game
