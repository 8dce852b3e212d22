#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SaveRecords.h"

namespace engine {
class KeyValueStore;
class World;
}

namespace game {

// The only access to the saved progress: every key, default and value format of the game.
// The coin balance is mirrored in memory; everything else is read and written on each call.
// A service of the game's world: two games in one process keep two saves apart.
class PlayerPreferences {
 public:
  static constexpr const char* COIN = "coin";
  static constexpr const char* LEVEL = "level";
  static constexpr const char* WIN_COUNT = "win_count";
  static constexpr const char* LOSE_COUNT = "lose_count";
  static constexpr const char* LAUNCH_COUNT = "launch_count";
  static constexpr const char* PLAYER_NAME = "player_name";
  static constexpr const char* UNLOCK_ITEM = "unlock_item_uid";
  static constexpr const char* UNLOCK_ITEM_PROGRESS = "unlock_item_progress";
  static constexpr const char* ITEMS = "items";
  static constexpr const char* ACTIVE_ITEMS = "active_items";
  static constexpr const char* SOUND_MUTED = "sound_muted";
  static constexpr const char* HAPTIC_MUTED = "haptic_muted";
  static constexpr const char* SHELF_STATUS = "shelf_status";
  static constexpr const char* STORAGE_STATUS = "storage_status";
  static constexpr const char* UPGRADE_STATUS = "upgrade_status";
  static constexpr const char* UNLOCKED_REGIONS = "region_status";
  static constexpr const char* INTERACTION_STATUS = "interaction_status";
  static const std::vector<const char*>& AllKeys();

  // The preferences of this world's game, created on first use over a save in memory until
  // UseStore names the real one.
  static PlayerPreferences& Of(engine::World& world);
  // Puts this world's game on `store`: the balance is read again and the launch counted there
  // (an app start).
  static void UseStore(engine::World& world, std::shared_ptr<engine::KeyValueStore> store);
  explicit PlayerPreferences(engine::World& world);
  engine::KeyValueStore& store() { return *store_; }

  int coins() const { return coins_; }
  int launchCount() const { return launchCount_; }

  void IncreaseLaunchCount();
  int GetCoins() const { return coins_; }
  void AddCoin(int count);
  void ConsumeCoin(int count);
  void UpdateCoins(int count);

  int GetLevel();
  void IncreaseLevel();
  int GetWinCount();
  int GetLoseCount();
  void IncreaseWinCount();
  void IncreaseLoseCount();
  std::string GetPlayerName();
  void UpdatePlayerName(const std::string& newName);

  void SaveItems(const std::vector<SavedItem>& items);
  std::vector<SavedItem> GetSavedItems();
  void SaveActiveItems(const std::vector<SavedItem>& items);
  std::vector<SavedItem> GetSavedActiveItems();
  void SaveUnlockItem(const std::optional<SavedItem>& item);
  std::optional<SavedItem> GetUnlockItem();
  void SaveUnlockItemProgress(int progress);
  int GetUnlockItemProgress();

  void SaveSoundState(bool isMuted);
  bool IsSoundMuted();
  void SaveHapticState(bool isMuted);
  bool IsHapticMuted();

  void SaveStorages(const std::vector<SaveStatus>& records);
  std::vector<SaveStatus> GetSavedStorages();
  void SaveShelves(const std::vector<SaveStatus>& records);
  std::vector<SaveStatus> GetSavedShelves();
  void SaveUpgradeStatus(const game::SaveUpgradeStatus& curStatus);
  game::SaveUpgradeStatus GetSavedUpgradeStatus();
  void SaveUIDsForType(const std::vector<int>& uids, const std::string& type);
  std::vector<int> GetSavedUIDsForType(const std::string& type);

 private:
  void Bind(std::shared_ptr<engine::KeyValueStore> store);
  // A stored count that is negative can only come from damage: it reads as `fallback`.
  int ReadCount(const char* key, int fallback, int minimum = 0);

  std::shared_ptr<engine::KeyValueStore> store_;
  int coins_ = 0;
  int launchCount_ = 0;
};

}  // namespace game
