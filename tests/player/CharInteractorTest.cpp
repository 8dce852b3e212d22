#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/player/CharacterWorld.h"

using namespace game;
using namespace game::test;

namespace {

// A coin as the cash desk leaves it: tagged once it lands, with a trigger to walk into.
Ref<GameObject> MakeCoin(CharacterWorld& w, Vector3 at, int triggers = 1) {
  GameObject* coin = w.world.CreateObject("Money");
  coin->SetTag(CharInteractor::COIN_TAG);
  coin->transform().SetPosition(at);
  for (int i = 0; i < triggers; ++i) {
    auto* sphere = coin->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetCenter({0, 0.3f + 0.1f * static_cast<float>(i), 0});
  }
  return coin;
}

}  // namespace

// Walking over coins pays 2 for each, once, also for a coin with two trigger volumes; each
// coin is renamed at once and shrinks away in 0.3 s. The save's balance grows with the play's.
TEST(CharInteractorCoins, EachCoinPaysTwoOnceAndTheSaveKeepsTheBalance) {
  CharacterWorld w;
  ASSERT_EQ(w.prefs().coins(), 0);
  std::vector<Ref<GameObject>> coins;
  for (int i = 0; i < 4; ++i) coins.push_back(MakeCoin(w, {0, 0, 1.5f + 1.5f * static_cast<float>(i)}, i == 1 ? 2 : 1));
  Ref<GameObject> taken = MakeCoin(w, {0, 0, 9});
  taken->SetName(CharInteractor::COLLECTED_COIN_NAME);

  w.input().PointerPress({540, 585});
  w.Frame();
  w.input().PointerMove({540, 685});  // straight up the screen: along +z
  for (int frame = 0; frame < 150 && w.gameplay->numCoins < 8; ++frame) w.Frame();
  w.Run(0.5f);  // past the last coin, and past the unnamed one as well
  w.input().PointerRelease();
  EXPECT_EQ(w.gameplay->numCoins, 8);
  EXPECT_EQ(w.prefs().coins(), 8);
  EXPECT_EQ(w.store->GetInt(PlayerPreferences::COIN, -1), 8);
  EXPECT_TRUE(taken);  // already being collected: pays nothing and stays
  for (const Ref<GameObject>& coin : coins) EXPECT_FALSE(coin);
}

// A coin renamed when touched shrinks over 0.3 s and is then destroyed.
TEST(CharInteractorCoins, ACollectedCoinShrinksAwayIn0_3Seconds) {
  CharacterWorld w;
  Ref<GameObject> coin = MakeCoin(w, {0, 0, 0});
  w.Frame();
  while (w.gameplay->numCoins == 0 && w.world.time().time < 1.0) w.Frame();
  ASSERT_EQ(w.gameplay->numCoins, 2);
  EXPECT_EQ(coin->name(), CharInteractor::COLLECTED_COIN_NAME);
  w.Run(0.15f);
  ASSERT_TRUE(coin);
  EXPECT_LT(coin->transform().localScale().x, 0.9f);
  EXPECT_GT(coin->transform().localScale().x, 0.0f);
  w.Run(0.2f);
  EXPECT_FALSE(coin);
  EXPECT_EQ(w.gameplay->numCoins, 2);
}

// The start line's refusals that need no run: a full hand, then storages that cannot take more.
TEST(CharInteractorStartLine, RefusesWithProductsInHandAndWithNoStorageRoom) {
  CharacterWorld w;
  auto* interactor = w.player->GetComponent<CharInteractor>();
  Product* product = w.MakeProduct(ProductType::Food, 0.3f);
  w.Frame();
  ASSERT_TRUE(w.collector->CollectOnIdle(*product));
  EXPECT_EQ(interactor->StartLineRefusal(), "Empty your hands!");
  w.collector->productsInHand.clear();
  EXPECT_EQ(interactor->StartLineRefusal(), "Storages are full already!");

  StorageController* storage = w.MakeStorage(ProductType::Food, {-6, 0, 10});
  for (int i = 0; i < StorageController::MAX_CAPACITY; ++i) storage->AddProduct(*w.MakeProduct(ProductType::Food, 0.3f));
  EXPECT_EQ(interactor->StartLineRefusal(), "Storages are full already!");
  w.MakeStorage(ProductType::Meat, {-6, 0, 14})->isActivated = false;
  EXPECT_EQ(interactor->StartLineRefusal(), "Storages are full already!");
  storage->products.pop_back();
  EXPECT_EQ(interactor->StartLineRefusal(), std::nullopt);
}
