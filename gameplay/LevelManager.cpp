/*
 * Turns the saved level number into the template to play, and passes level starts and results to
 * analytics and the saved counters. Awake reads the saved level, so the preferences must hold the
 * chosen save by then.
 */
#include "gameplay/LevelManager.h"

#include <string>

#include "persistence/PlayerPreferences.h"
#include "platform/analytics/Analytics.h"
#include "rewards/BestAdManager.h"

namespace game {

void LevelManager::Awake() {
  RootManager::Of(GetWorld()).Register(&RootManager::levelManager, this);
  InitWithLevel(PlayerPreferences::Of(GetWorld()).GetLevel());
}

void LevelManager::Start() { LoadManagers(); }

void LevelManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::levelManager, this); }

void LevelManager::InitWithLevel(int level) {
  currentLevel_ = level;
  templateLevel_ = GetTemplateLevelToPlay(level);
}

int LevelManager::GetTemplateLevelToPlay(int level) const {
  const int n = numLevels < 1 ? 1 : numLevels;
  const int s = numSkipLevels;
  // With 5 levels and 2 skipped, level 6 plays template 2 + 0 % 3 + 1 = 3, level 8 plays 5 and
  // level 9 plays 3 again. The test s < n also keeps the divisor above zero.
  if (level > n && 0 < s && s < n) return s + ((level - n - 1) % (n - s)) + 1;
  return ((level - 1) % n) + 1;
}

void LevelManager::OnLevelStart() {
  GetWorld().GetService<engine::Analytics>().LevelStarted(std::to_string(currentLevel_));
}

void LevelManager::OnLevelSuccess(bool shouldIncreaseUnlockProgress) {
  if (shouldIncreaseUnlockProgress && Need(adManager, "adManager")) adManager->IncreaseUnlockProgress();
  auto& prefs = PlayerPreferences::Of(GetWorld());
  // Kept before IncreaseLevel, so analytics gets the level just finished and not the next.
  int finished = currentLevel_;
  prefs.IncreaseLevel();
  prefs.IncreaseWinCount();
  GetWorld().GetService<engine::Analytics>().LevelFinished(true, 1.0f, std::to_string(finished));
  currentLevel_ = prefs.GetLevel();
}

void LevelManager::OnLevelFail() {
  PlayerPreferences::Of(GetWorld()).IncreaseLoseCount();
  GetWorld().GetService<engine::Analytics>().LevelFinished(false, 0.0f, std::to_string(currentLevel_));
}

}  // namespace game
