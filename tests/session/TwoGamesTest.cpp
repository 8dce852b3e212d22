/*
 * Runs two complete game sessions side by side, each on its own in-memory save, and checks that
 * nothing is shared between them. Both are brought through their first frames before any
 * comparison. Coins are then gained in the first alone, and the live balance, the run's count and
 * the saved value are read on both sides.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSession.h"
#include "core/RootManager.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/storage/KeyValueStore.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"

namespace game::test {
namespace {

std::shared_ptr<engine::KeyValueStore> SaveWithCoins(int coins) {
  auto save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  save->SetInt(PlayerPreferences::COIN, coins);
  return save;
}

void RunUntilSetUp(app::GameSession& game) {
  for (int i = 0; i < 10; ++i) game.Frame(1.0f / 60.0f);
}

// Two whole games in one process, each on its own save: nothing of one reaches the other.
TEST(TwoGames, KeepTheirOwnManagersAndCoins) {
  auto firstSave = SaveWithCoins(100);
  auto secondSave = SaveWithCoins(7);
  app::GameSession first(1, AR_TEST_ASSETS, firstSave);
  app::GameSession second(2, AR_TEST_ASSETS, secondSave);
  RunUntilSetUp(first);
  RunUntilSetUp(second);

  RootManager& a = RootManager::Of(first.world());
  RootManager& b = RootManager::Of(second.world());
  ASSERT_TRUE(a.gameplayManager && b.gameplayManager);
  EXPECT_NE(a.gameplayManager.Get(), b.gameplayManager.Get());
  EXPECT_NE(a.uiManager.Get(), b.uiManager.Get());
  EXPECT_NE(a.worldManager.Get(), b.worldManager.Get());
  EXPECT_EQ(&a.gameplayManager->GetWorld(), &first.world());
  EXPECT_EQ(&b.gameplayManager->GetWorld(), &second.world());

  EXPECT_EQ(PlayerPreferences::Of(first.world()).coins(), 100);
  EXPECT_EQ(PlayerPreferences::Of(second.world()).coins(), 7);
  // The saved 100 becomes 102, while numCoins, which the save did not fill, holds just the 2
  // gained. The saves are read below with no frame or flush in between, so the gain has to reach
  // the store within this call.
  a.gameplayManager->GainCoin({}, 2);
  EXPECT_EQ(PlayerPreferences::Of(first.world()).coins(), 102);
  EXPECT_EQ(PlayerPreferences::Of(second.world()).coins(), 7);
  EXPECT_EQ(a.gameplayManager->numCoins, 2);
  EXPECT_EQ(b.gameplayManager->numCoins, 0);
  EXPECT_EQ(firstSave->GetInt(PlayerPreferences::COIN), 102);
  EXPECT_EQ(secondSave->GetInt(PlayerPreferences::COIN), 7);
}

}  // namespace
}  // namespace game::test
