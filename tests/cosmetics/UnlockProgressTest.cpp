/*
 * Checks how progress towards the item to earn builds up, is saved and outlives a change of item,
 * and what the multiplied coin reward pays. The tests drive ads(), the shop and the level manager
 * directly, then compare the values in memory with those in the save.
 */
#include <gtest/gtest.h>

#include "CosmeticsGame.h"
#include "gameplay/LevelManager.h"

namespace game::test {
namespace {

// Each step adds 20, so six give 120 in memory, while the saved value stops at 100.
TEST(UnlockProgress, IsStoredCappedAndKeptInMemory) {
  CosmeticsGame game;
  for (int i = 0; i < 6; ++i) game.ads()->IncreaseUnlockProgress();
  EXPECT_EQ(game.ads()->currentUnlockProgress, 120);
  EXPECT_EQ(game.save->GetInt(PlayerPreferences::UNLOCK_ITEM_PROGRESS), 100);
}

// Hat 1 is the first item to earn. Buying it passes the goal on to hat 2, and the two steps of 20
// already made still count.
TEST(UnlockProgress, BuyingTheItemToEarnMovesOnAndKeepsTheProgress) {
  CosmeticsGame game(nullptr, 5000);
  game.ads()->IncreaseUnlockProgress();
  game.ads()->IncreaseUnlockProgress();
  game.shop()->TryBuyItem(ShopItem(1, ItemType::Hat));
  EXPECT_EQ(game.ads()->currentUnlockItem, ShopItem(2, ItemType::Hat));
  EXPECT_EQ(game.ads()->currentUnlockProgress, 40);
}

TEST(UnlockProgress, TheLastItemToEarnStaysWhenGivenUp) {
  CosmeticsGame game;
  // Grants the whole catalogue except hat 6, which leaves it as the only candidate.
  for (ItemType type : {ItemType::Hat, ItemType::Skin})
    for (const auto& entry : game.shop()->GetAvailableItemsFor(type))
      if (!(type == ItemType::Hat && entry.itemUID == 6)) game.shop()->ItemBought(ShopItem(entry.itemUID, type), false);
  ASSERT_EQ(game.ads()->currentUnlockItem, ShopItem(6, ItemType::Hat));
  // With no other item to move on to, giving up hat 6 must select it again rather than leave
  // nothing.
  game.ads()->LoseCurrentUnlockItem();
  EXPECT_EQ(game.ads()->currentUnlockItem, ShopItem(6, ItemType::Hat));
  EXPECT_EQ(game.save->GetString(PlayerPreferences::UNLOCK_ITEM), "6-0");
  // Once it is owned too there is nothing left to earn.
  game.shop()->ItemBought(ShopItem(6, ItemType::Hat), false);
  EXPECT_FALSE(game.ads()->currentUnlockItem);
  EXPECT_EQ(game.save->GetString(PlayerPreferences::UNLOCK_ITEM), "");
}

// The inputs of one reward and the coins it must add to a balance of 0.
struct Multiply {
  int playCoins;
  float bonus;
  float zone;
  int added;
};

class MultiplyCoin : public ::testing::TestWithParam<Multiply> {};

// The play's own coins are not paid again, hence the multiplier less one: 50 coins in zone 5 add
// 50 * 4 = 200. A bonus above 1 scales this, as in 10 * 2 * 4 = 80. A bonus of 0.5 counts as 1, so
// 50 coins in zone 3 add 100, not 50.
TEST_P(MultiplyCoin, AddsTheZoneMultiplierLessOneOfThePlaysCoins) {
  const Multiply m = GetParam();
  CosmeticsGame game(nullptr, 0);
  game.gameplay()->numCoins = m.playCoins;
  game.gameplay()->bonusMultiplier = m.bonus;
  game.gui()->extraMultiplierAmount = m.zone;
  game.ads()->ShowRewardedWith(RewardedContext::MultiplyCoin, true);
  EXPECT_EQ(game.prefs().coins(), m.added);
  EXPECT_EQ(game.ads()->currentRewardedContext, RewardedContext::None);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiplyCoin,
                         ::testing::Values(Multiply{50, 1.0f, 5.0f, 200}, Multiply{50, 1.0f, 2.0f, 50},
                                           Multiply{50, 0.5f, 3.0f, 100}, Multiply{10, 2.0f, 5.0f, 80}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// One won level is worth a single step of 20, and it is in the save without any further call.
TEST(UnlockProgress, AWonRunCountsTowardsTheItem) {
  CosmeticsGame game;
  game.root().levelManager->OnLevelSuccess(true);
  EXPECT_EQ(game.ads()->currentUnlockProgress, 20);
  EXPECT_EQ(game.save->GetInt(PlayerPreferences::UNLOCK_ITEM_PROGRESS), 20);
}

}  // namespace
}  // namespace game::test
