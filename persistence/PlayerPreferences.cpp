/*
 * Keeps the player's progress and settings as numbers and text in a key-value store. Bind attaches
 * the store, and the constructor binds one in memory at once, so the accessors always have one to
 * work on. Lists and records pass through SaveFormat both ways, while counters are checked on
 * reading and saturated on adding. The coin balance is also held in a member, and each change
 * writes it back to the store.
 */
#include "persistence/PlayerPreferences.h"

#include <algorithm>
#include <climits>

#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

namespace game {

// The list is built on the first call and shared after that; a new key has to be added by hand to
// appear in it.
const std::vector<const char*>& PlayerPreferences::AllKeys() {
  static const std::vector<const char*> keys = {
      COIN,         LEVEL,        WIN_COUNT,    LOSE_COUNT,   LAUNCH_COUNT,   PLAYER_NAME,
      UNLOCK_ITEM,  UNLOCK_ITEM_PROGRESS,       ITEMS,        ACTIVE_ITEMS,   SOUND_MUTED,
      HAPTIC_MUTED, SHELF_STATUS, STORAGE_STATUS, UPGRADE_STATUS, UNLOCKED_REGIONS, INTERACTION_STATUS};
  return keys;
}

namespace {

// Stored counters are outside input: a sum saturates at the ends of int instead of wrapping.
int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

PlayerPreferences& PlayerPreferences::Of(engine::World& world) { return world.GetService<PlayerPreferences>(); }

// Nothing is carried over from the store used before: the coins are read afresh from the new one,
// and a launch is counted in it.
void PlayerPreferences::UseStore(engine::World& world, std::shared_ptr<engine::KeyValueStore> store) {
  Of(world).Bind(std::move(store));
}

// Without a chosen save the progress lives for this run only, never in a stray file.
PlayerPreferences::PlayerPreferences(engine::World& /*world*/) {
  Bind(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory()));
}

void PlayerPreferences::Bind(std::shared_ptr<engine::KeyValueStore> store) {
  store_ = std::move(store);
  // Read again at every bind; otherwise the next AddCoin would write the old store's balance into
  // the new one.
  coins_ = ReadCount(COIN, 0);
  IncreaseLaunchCount();
}

int PlayerPreferences::ReadCount(const char* key, int fallback, int minimum) {
  int value = store_->GetInt(key, fallback);
  // A value below the minimum gives the fallback: GetLevel passes 1 for both, so a stored level of
  // 0 or -3 reads as 1.
  return value < minimum ? fallback : value;
}

void PlayerPreferences::IncreaseLaunchCount() {
  // The 1LL widens the sum, so a stored INT_MAX can grow by one without overflow before it is
  // brought back to INT_MAX.
  launchCount_ = Saturated(ReadCount(LAUNCH_COUNT, 0) + 1LL);
  store_->SetInt(LAUNCH_COUNT, launchCount_);
}

// The balance never wraps and is never negative: at the top it stays at the top.
void PlayerPreferences::AddCoin(int count) {
  coins_ = std::max(0, Saturated(static_cast<long long>(coins_) + count));
  store_->SetInt(COIN, coins_);
}

void PlayerPreferences::ConsumeCoin(int count) {
  // Spending more than there is empties the balance: 50 less 80 leaves 0. The shortfall is not
  // reported, so a caller that cares must compare first.
  coins_ = std::max(0, Saturated(static_cast<long long>(coins_) - count));
  store_->SetInt(COIN, coins_);
}

void PlayerPreferences::UpdateCoins(int count) {
  coins_ = std::max(0, count);
  store_->SetInt(COIN, coins_);
}

int PlayerPreferences::GetLevel() { return ReadCount(LEVEL, 1, 1); }
// Counts on from the checked level, so a damaged 0 is taken as 1 and becomes 2.
void PlayerPreferences::IncreaseLevel() { store_->SetInt(LEVEL, Saturated(GetLevel() + 1LL)); }
int PlayerPreferences::GetWinCount() { return ReadCount(WIN_COUNT, 0); }
int PlayerPreferences::GetLoseCount() { return ReadCount(LOSE_COUNT, 0); }
void PlayerPreferences::IncreaseWinCount() { store_->SetInt(WIN_COUNT, Saturated(GetWinCount() + 1LL)); }
void PlayerPreferences::IncreaseLoseCount() { store_->SetInt(LOSE_COUNT, Saturated(GetLoseCount() + 1LL)); }

std::string PlayerPreferences::GetPlayerName() { return store_->GetString(PLAYER_NAME, "Player"); }
void PlayerPreferences::UpdatePlayerName(const std::string& newName) { store_->SetString(PLAYER_NAME, newName); }

void PlayerPreferences::SaveItems(const std::vector<SavedItem>& items) {
  store_->SetString(ITEMS, SaveFormat::WriteItemList(items));
}
std::vector<SavedItem> PlayerPreferences::GetSavedItems() { return SaveFormat::ReadItemList(store_->GetString(ITEMS)); }
void PlayerPreferences::SaveActiveItems(const std::vector<SavedItem>& items) {
  store_->SetString(ACTIVE_ITEMS, SaveFormat::WriteItemList(items));
}
std::vector<SavedItem> PlayerPreferences::GetSavedActiveItems() {
  return SaveFormat::ReadItemList(store_->GetString(ACTIVE_ITEMS));
}

void PlayerPreferences::SaveUnlockItem(const std::optional<SavedItem>& item) {
  // No item is saved as an empty text, which GetUnlockItem turns back into nullopt before any
  // parsing.
  store_->SetString(UNLOCK_ITEM, item ? SaveFormat::WriteItem(*item) : std::string());
}
std::optional<SavedItem> PlayerPreferences::GetUnlockItem() {
  std::string text = store_->GetString(UNLOCK_ITEM);
  if (text.empty()) return std::nullopt;
  return SaveFormat::ReadItem(text);
}
void PlayerPreferences::SaveUnlockItemProgress(int progress) { store_->SetInt(UNLOCK_ITEM_PROGRESS, progress); }
int PlayerPreferences::GetUnlockItemProgress() { return ReadCount(UNLOCK_ITEM_PROGRESS, 0); }

void PlayerPreferences::SaveSoundState(bool isMuted) { store_->SetInt(SOUND_MUTED, isMuted ? 1 : 0); }
// Only a stored 1 means muted; a missing key or any other number leaves the sound on.
bool PlayerPreferences::IsSoundMuted() { return store_->GetInt(SOUND_MUTED, 0) == 1; }
void PlayerPreferences::SaveHapticState(bool isMuted) { store_->SetInt(HAPTIC_MUTED, isMuted ? 1 : 0); }
bool PlayerPreferences::IsHapticMuted() { return store_->GetInt(HAPTIC_MUTED, 0) == 1; }

void PlayerPreferences::SaveStorages(const std::vector<SaveStatus>& records) {
  store_->SetString(STORAGE_STATUS, SaveFormat::WriteStatusList(records));
}

std::vector<SaveStatus> PlayerPreferences::GetSavedStorages() {
  auto records = SaveFormat::ReadStatusList(store_->GetString(STORAGE_STATUS));
  // No storage open at all would leave a new player nothing to carry: the food crate opens.
  if (records.empty()) records.emplace_back(0, ProductType::Food, 0);
  // The food crate is added to the returned list only; the store does not hold it until
  // SaveStorages is called.
  return records;
}

void PlayerPreferences::SaveShelves(const std::vector<SaveStatus>& records) {
  store_->SetString(SHELF_STATUS, SaveFormat::WriteStatusList(records));
}
std::vector<SaveStatus> PlayerPreferences::GetSavedShelves() {
  return SaveFormat::ReadStatusList(store_->GetString(SHELF_STATUS));
}

// The type needs its namespace here, because inside the class the bare name means this method.
void PlayerPreferences::SaveUpgradeStatus(const game::SaveUpgradeStatus& curStatus) {
  store_->SetString(UPGRADE_STATUS, SaveFormat::WriteUpgradeStatus(curStatus));
}
SaveUpgradeStatus PlayerPreferences::GetSavedUpgradeStatus() {
  return SaveFormat::ReadUpgradeStatus(store_->GetString(UPGRADE_STATUS));
}

void PlayerPreferences::SaveUIDsForType(const std::vector<int>& uids, const std::string& type) {
  // The type text is itself the key, without a prefix, so it must differ from the keys of the
  // other records or it overwrites them.
  store_->SetString(type, SaveFormat::WriteIdList(uids));
}
std::vector<int> PlayerPreferences::GetSavedUIDsForType(const std::string& type) {
  return SaveFormat::ReadIdList(store_->GetString(type));
}

}  // namespace game
