/*
 * Checks what the saved progress returns and the exact text and numbers it stores, on a key-value
 * store kept in memory. Tests write through the preferences and read the raw store, or write raw
 * values and read them back through the getters. Raw lists and levels are read back at once, while
 * raw coin and launch values are followed by Restart, which hands the same store over again as a
 * new app start would. The later tests feed in damaged and extreme values and expect a usable
 * result each time.
 */
#include <gtest/gtest.h>

#include <climits>

#include "persistence/PlayerPreferences.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

using namespace game;

namespace {

// A fresh in-memory save for each test; Open() counts one app start.
class Preferences : public ::testing::Test {
 protected:
  // This is already the first start, so a test begins with a launch count of 1.
  void SetUp() override { Restart(); }
  // The store stays the same, so what was saved carries over. Tests use the returned reference or
  // call prefs() again rather than keep one from before a restart.
  PlayerPreferences& Restart() {
    PlayerPreferences::UseStore(world, store);
    return PlayerPreferences::Of(world);
  }
  PlayerPreferences& prefs() { return PlayerPreferences::Of(world); }
  engine::World world;
  std::shared_ptr<engine::KeyValueStore> store =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
};

}  // namespace

TEST_F(Preferences, FreshInstallDefaults) {
  EXPECT_EQ(prefs().GetLevel(), 1);
  EXPECT_EQ(prefs().GetCoins(), 0);
  EXPECT_EQ(prefs().GetPlayerName(), "Player");
  EXPECT_FALSE(prefs().IsSoundMuted());
  EXPECT_FALSE(prefs().IsHapticMuted());
  EXPECT_EQ(prefs().GetSavedUpgradeStatus(), SaveUpgradeStatus(1, 1, 1, 1));
  EXPECT_TRUE(prefs().GetSavedItems().empty());
  EXPECT_FALSE(prefs().GetUnlockItem().has_value());
  // Unlike the other lists here, this one does not start empty: a new player gets one Food storage
  // with uid 0 and nothing in it.
  EXPECT_EQ(prefs().GetSavedStorages(), (std::vector<SaveStatus>{{0, ProductType::Food, 0}}));
  EXPECT_TRUE(prefs().GetSavedShelves().empty());
  EXPECT_TRUE(prefs().GetSavedUIDsForType(PlayerPreferences::UNLOCKED_REGIONS).empty());
  EXPECT_TRUE(prefs().GetSavedUIDsForType(PlayerPreferences::INTERACTION_STATUS).empty());
}

TEST_F(Preferences, EachStartCountsOneLaunchAndTheBalanceSurvives) {
  EXPECT_EQ(prefs().launchCount(), 1);
  prefs().AddCoin(7);
  EXPECT_EQ(Restart().launchCount(), 2);
  EXPECT_EQ(prefs().GetCoins(), 7);
  // Read from the store itself, which shows that the count is written and not merely held in
  // memory.
  EXPECT_EQ(store->GetInt("launch_count"), 2);
}

TEST_F(Preferences, CoinsNeverGoNegativeAndMirrorTheStore) {
  prefs().AddCoin(5);
  prefs().ConsumeCoin(9);
  EXPECT_EQ(prefs().coins(), 0);
  // 5 - 9 would be -4 and is held at 0. The default of -1 tells a stored 0 from a key that was
  // never written.
  EXPECT_EQ(store->GetInt("coin", -1), 0);
  prefs().UpdateCoins(42);
  EXPECT_EQ(store->GetInt("coin"), 42);
}

TEST_F(Preferences, CountersAddExactlyOne) {
  prefs().IncreaseLevel();
  prefs().IncreaseWinCount();
  prefs().IncreaseLoseCount();
  EXPECT_EQ(prefs().GetLevel(), 2);
  EXPECT_EQ(prefs().GetWinCount(), 1);
  EXPECT_EQ(prefs().GetLoseCount(), 1);
}

// A dash parts the fields of a record and a comma parts the records, so "3-0-4" is uid 3, type 0
// (Meat), count 4. Types are stored as their enum numbers; renumbering an enum would change the
// meaning of existing saves.
TEST_F(Preferences, ListsUseTheirSeparators) {
  prefs().SaveShelves({{3, ProductType::Meat, 4}});
  EXPECT_EQ(store->GetString("shelf_status"), "3-0-4");
  prefs().SaveShelves({{0, ProductType::Food, 12}, {3, ProductType::Meat, 4}, {5, ProductType::Drink, 0}});
  EXPECT_EQ(store->GetString("shelf_status"), "0-5-12,3-0-4,5-4-0");
  prefs().SaveItems({{3, ItemType::Hat}, {7, ItemType::Skin}});
  EXPECT_EQ(store->GetString("items"), "3-0,7-1");
  prefs().SaveUIDsForType({2, 5, 6}, PlayerPreferences::UNLOCKED_REGIONS);
  EXPECT_EQ(store->GetString("region_status"), "2,5,6");
  prefs().SaveUpgradeStatus({3, 1, 2, 1});
  EXPECT_EQ(store->GetString("upgrade_status"), "3,1,2,1");
  prefs().SaveUnlockItem(SavedItem{12, ItemType::Hat});
  EXPECT_EQ(store->GetString("unlock_item_uid"), "12-0");
  EXPECT_EQ(prefs().GetUnlockItem(), (SavedItem{12, ItemType::Hat}));
}

TEST_F(Preferences, EmptyStorageListReadsAsTheDefaultFoodStorage) {
  prefs().SaveStorages({});
  EXPECT_EQ(store->GetString("storage_status", "x"), "");
  EXPECT_EQ(prefs().GetSavedStorages(), (std::vector<SaveStatus>{{0, ProductType::Food, 0}}));
}

TEST_F(Preferences, ZeroUpgradeLevelsReadAsOne) {
  store->SetString("upgrade_status", "0,0,0,0");
  EXPECT_EQ(prefs().GetSavedUpgradeStatus(), SaveUpgradeStatus(1, 1, 1, 1));
}

// Values damaged outside the game: the damaged record goes, the rest of the list stays.
TEST_F(Preferences, DamagedValuesNeverSpread) {
  struct Case {
    const char* stored;
    std::vector<SaveStatus> expected;
  };
  // The dash is also the field separator, so a leading minus cannot be told from an extra field
  // and the record goes. In the last row both records go: 0x10 is not plain decimal, and the space
  // before the 2 is not skipped.
  const Case shelves[] = {
      {"3-0-4,garbage,5-4-2", {{3, ProductType::Meat, 4}, {5, ProductType::Drink, 2}}},
      {"3-9-4,1-1-1", {{1, ProductType::Fruit, 1}}},               // type out of range
      {"-1-0-4,2-0-1", {{2, ProductType::Meat, 1}}},               // a sign
      {"1-0,2-0-1-7,3-0-3", {{3, ProductType::Meat, 3}}},          // wrong field counts
      {"99999999999-0-1,4-2-2", {{4, ProductType::Dairy, 2}}},     // beyond int range
      {",,", {}},
      {"1-0-0x10, 2-0-1", {}},                                     // hex and a space
  };
  for (const Case& c : shelves) {
    store->SetString("shelf_status", c.stored);
    EXPECT_EQ(prefs().GetSavedShelves(), c.expected) << c.stored;
  }
  // Each level keeps its position: 3 is read, "x" and -2 become 1, and the missing fourth also
  // becomes 1.
  store->SetString("upgrade_status", "3,x,-2");
  EXPECT_EQ(prefs().GetSavedUpgradeStatus(), SaveUpgradeStatus(3, 1, 1, 1));
  // The middle record repeats uid 1 with type number 5 and is dropped, so uid 1 keeps its Hat.
  store->SetString("items", "1-0,1-5,2-1");
  EXPECT_EQ(prefs().GetSavedItems(), (std::vector<SavedItem>{{1, ItemType::Hat}, {2, ItemType::Skin}}));
  store->SetString("unlock_item_uid", "banana");
  EXPECT_FALSE(prefs().GetUnlockItem().has_value());
  store->SetString("region_status", "2,,x,5");
  EXPECT_EQ(prefs().GetSavedUIDsForType(PlayerPreferences::UNLOCKED_REGIONS), (std::vector<int>{2, 5}));
  // A level below 1 reads as 1, the same as on a fresh install.
  store->SetInt("level", -3);
  EXPECT_EQ(prefs().GetLevel(), 1);
  store->SetString("level", "seven");  // the other kind of value reads as the default
  EXPECT_EQ(prefs().GetLevel(), 1);
  store->SetInt("coin", -50);
  EXPECT_EQ(Restart().GetCoins(), 0);
}

// Stored counters at the top of int: the next coin, start, level or win keeps them there; a
// balance never wraps to negative, which the next start would read as 0.
TEST_F(Preferences, CountersFromTheSaveSaturateInsteadOfOverflowing) {
  // Leaves room for three more coins: adding 2 still fits and gives INT_MAX - 1, and the 10 after
  // that would overflow.
  store->SetInt(PlayerPreferences::COIN, INT_MAX - 3);
  store->SetInt(PlayerPreferences::LAUNCH_COUNT, INT_MAX);
  store->SetInt(PlayerPreferences::LEVEL, INT_MAX);
  store->SetInt(PlayerPreferences::WIN_COUNT, INT_MAX);
  store->SetInt(PlayerPreferences::LOSE_COUNT, INT_MAX);
  // The start itself adds one launch, so the launch count is already put to the test here.
  PlayerPreferences& p = Restart();
  EXPECT_EQ(p.launchCount(), INT_MAX);
  p.AddCoin(2);
  EXPECT_EQ(p.GetCoins(), INT_MAX - 1);
  p.AddCoin(10);
  EXPECT_EQ(p.GetCoins(), INT_MAX);
  p.AddCoin(INT_MAX);
  EXPECT_EQ(p.GetCoins(), INT_MAX);
  EXPECT_EQ(store->GetInt(PlayerPreferences::COIN), INT_MAX);
  // INT_MIN has no positive counterpart in int, so negating the price before adding it would
  // itself overflow.
  p.ConsumeCoin(INT_MIN);  // a negative price from damaged data adds, and saturates too
  EXPECT_EQ(p.GetCoins(), INT_MAX);
  p.ConsumeCoin(INT_MAX);
  EXPECT_EQ(p.GetCoins(), 0);
  // The balance is 0 at this point, so the largest possible negative amount must leave it there.
  // Setting a negative balance directly is held at 0 as well.
  p.AddCoin(INT_MIN);
  EXPECT_EQ(p.GetCoins(), 0);
  p.UpdateCoins(-5);
  EXPECT_EQ(p.GetCoins(), 0);
  p.IncreaseLevel();
  p.IncreaseWinCount();
  p.IncreaseLoseCount();
  EXPECT_EQ(p.GetLevel(), INT_MAX);
  EXPECT_EQ(p.GetWinCount(), INT_MAX);
  EXPECT_EQ(p.GetLoseCount(), INT_MAX);
  EXPECT_EQ(Restart().GetCoins(), 0);
}
