/*
 * Runs one complete sale in the real level: a spawned customer reserves food, collects it, queues,
 * pays and leaves. RealStore registers the components, points the resources at the test assets and
 * lets PlaySession build the store over the first frames. The test stocks the open shelf, starts
 * the spawn routine and then steps the world until each stage is reached within its time limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "store/CharCollector.h"
#include "bonus/BonusRegistration.h"
#include "character/CharacterRegistration.h"
#include "player/PlayerRegistration.h"
#include "gameplay/GameplayRegistration.h"
#include "session/PlaySession.h"
#include "core/AnimationManager.h"
#include "core/CoreRegistration.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/LevelManager.h"
#include "cosmetics/CosmeticsRegistration.h"
#include "persistence/PlayerPreferences.h"
#include "store/WorldManager.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "rewards/RewardsRegistration.h"
#include "store/CashierController.h"
#include "store/Customer.h"
#include "store/PeopleRegistration.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StoreRegistration.h"
#include "ui/UiRegistration.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real store of a fresh install, built by the real gameplay manager from "Level1": the
// managers people talk to, no UI.
struct RealStore {
  RealStore() {
    RootManager::Of(world).partialScene = true;  // no UI: the managers people talk to
    // The save lives in memory and starts empty, which makes the session behave as a fresh
    // install. It is set before any manager is created, so none of them can start with another
    // store.
    PlayerPreferences::UseStore(world, save);
    engine::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterRewardsComponents(registry);
    RegisterCosmeticsComponents(registry);
    RegisterUiComponents(registry);
    RegisterStoreComponents(registry);
    RegisterPeopleComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterBonusComponents(registry);
    RegisterPlayerComponents(registry);
    auto& resources = world.GetService<engine::Resources>();
    resources.SetRoot(AR_TEST_ASSETS);
    // The resources need both the asset root and the registry before the session loads the level,
    // because templates are turned into components through the registry.
    resources.SetRegistry(&registry);
    world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
    world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    worldManager = world.CreateObject("WorldManager")->AddComponent<WorldManager>();
    gameplay = world.CreateObject("GameplayManager")->AddComponent<PlaySession>();
    // Set-up may take up to three frames. The loop ends after that even without success, so the
    // test has to check IsSetUp itself.
    for (int i = 0; i < 3 && !gameplay->IsSetUp(); ++i) world.Frame(kFrame);
  }

  template <class F>
  bool RunUntil(float seconds, F done) {
    // The condition is tested after each frame and not before the first, so at least one frame
    // passes before success. Rounding keeps the frame count exact: 0.4 s is 24 frames.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
      world.Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }

  // Returns the first activated shelf, skipping references whose object is gone, or null if none
  // is open.
  ShelfController* OpenShelf() const {
    for (const auto& shelf : worldManager->shelves)
      if (shelf && shelf->isActivated) return shelf.Get();
    return nullptr;
  }

  // Members are destroyed in reverse order, so the world goes first, while the registry and the
  // save it uses still exist. Keep both declared above it.
  std::shared_ptr<engine::KeyValueStore> save =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  engine::ComponentRegistry registry;
  World world;
  WorldManager* worldManager = nullptr;
  GameplayManager* gameplay = nullptr;
};

}  // namespace

// The road of one sale through the real level: in at the entrance, to the open food shelf,
// into the cash-desk queue, paid for, out at the back.
TEST(RealStore, ASpawnedCustomerBuysFromTheOpenShelfQueuesAtTheDeskAndWalksOut) {
  RealStore store;
  ASSERT_TRUE(store.gameplay->IsSetUp());
  ShelfController* shelf = store.OpenShelf();
  ASSERT_NE(shelf, nullptr);
  ASSERT_NE(store.worldManager->cashierController.Get(), nullptr);
  // The shelf is stocked before spawning starts, so the first customer finds something to reserve.
  shelf->FillWith(2);

  store.gameplay->StartRoutine(store.gameplay->SpawnCustomersIfNecessary());
  ASSERT_TRUE(store.RunUntil(9.1f, [&] { return !store.gameplay->customers.empty(); }));
  Ref<Customer> customer = store.gameplay->customers.front();
  EXPECT_EQ(customer->queueIndex, 0);

  ASSERT_TRUE(store.RunUntil(1.0f, [&] { return customer->state == CustomerState::Shop; }));
  ASSERT_EQ(customer->wantedProducts.size(), 1u);
  EXPECT_EQ(customer->wantedProducts.front()->ownerShelf, shelf);
  ASSERT_TRUE(store.RunUntil(60.0f, [&] { return !customer->collector->productsInHand.empty(); }));

  const Vector3 spot = store.gameplay->cashierPoint() + Vector3{0, 0, 1};
  ASSERT_TRUE(store.RunUntil(60.0f, [&] { return customer->state == CustomerState::WaitAtBuyZone; }));
  // The condition is never true, so this simply lets 0.4 s pass for the customer to settle at its
  // spot; the result is of no interest.
  store.RunUntil(0.4f, [] { return false; });
  EXPECT_LT(Vector3::Distance(customer->transform().position(), spot), 0.35f);

  // The price is read before the payment, while the product is known to be in the customer's hand.
  const int price = customer->collector->productsInHand.front()->price;
  store.worldManager->cashierController->GetPayment();
  EXPECT_EQ(customer->state, CustomerState::Exit);
  // A coin is worth 2 and the division drops the remainder, so a price of 5 leaves two coins.
  EXPECT_EQ(static_cast<int>(store.worldManager->cashierController->CoinsOnFloor().size()), price / 2);
  // Gone once at the exit; 10 s is the latest it may take.
  ASSERT_TRUE(store.RunUntil(10.1f, [&] { return !customer; }));
}
