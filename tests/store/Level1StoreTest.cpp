/*
 * Plays the assembled game through its session object and checks the store's starting state, one
 * full trip of goods from storage to paid coins, and the pace of the early economy. The fixture
 * owns the session and borrows its managers; its helpers put the player on a collider's zone and
 * step frames until a condition holds or game time runs out. Timing is read from the world's
 * clock, so results don't depend on how fast the machine runs. Goods pass from storage to hand to
 * shelf to customer, and the payment lands as coins for the player to walk over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSession.h"
#include "store/CharCollector.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "store/WorldManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Instantiate.h"
#include "platform/storage/KeyValueStore.h"
#include "store/CashierController.h"
#include "store/Customer.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

// The real game on a fresh install, driven frame by frame: the store as Level1 builds it.
namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Level1Store : public ::testing::Test {
 protected:
  // The key-value store lives in memory and is created with the fixture, so each test begins with
  // an empty save and leaves nothing for the next.
  Level1Store() : session(7, AR_TEST_ASSETS, std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory())) {
    Run(0.1f);
    gameplay = RootManager::Of(session.world()).gameplayManager.Get();
    worldManager = RootManager::Of(session.world()).worldManager.Get();
  }

  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count: Run(0.1f) gives 6 frames and
    // Run(0.15f) gives 9, even if the float quotient lands just under the whole number.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) session.Frame(kFrame);
  }
  double Now() { return session.world().time().time; }
  CharCollector& Hand() { return *gameplay->collector; }
  void Stand(Vector3 at) {
    // The player is placed, not walked; clearing the velocity keeps leftover motion from carrying
    // it off the spot.
    gameplay->player->transform().SetPosition(at);
    gameplay->playerRigidbody->SetVelocity(Vector3::Zero());
  }
  static Vector3 Middle(const engine::Collider& zone) {
    auto b = zone.bounds();
    return {b.center.x, b.min().y, b.center.z};
  }
  StorageController* Storage(ProductType type) { return worldManager->storageByType.at(type).Get(); }
  ShelfController* OpenFoodShelf() {
    for (const auto& shelf : worldManager->shelvesByType.at(ProductType::Food))
      if (shelf->finishOnStart) return shelf.Get();
    return nullptr;
  }
  // Tests the condition before each frame, so it runs no frame if the condition already holds.
  // Reaching the limit is not reported as a failure; the caller has to check the outcome.
  template <class Done>
  void RunUntil(Done done, float limit) {
    const double end = Now() + limit;
    while (!done() && Now() < end) session.Frame(kFrame);
  }

  app::GameSession session;
  GameplayManager* gameplay = nullptr;
  WorldManager* worldManager = nullptr;
};

TEST_F(Level1Store, AFreshInstallOpensTheFoodStorageWithEightProductsAndTheFirstFoodShelf) {
  ASSERT_NE(worldManager, nullptr);
  ASSERT_EQ(worldManager->storages.size(), 6u);
  ASSERT_EQ(worldManager->shelves.size(), 12u);
  ASSERT_TRUE(worldManager->cashierController);
  for (const auto& storage : worldManager->storages) {
    const bool food = storage->storageType == ProductType::Food;
    EXPECT_EQ(storage->isActivated, food) << ProductTypeName(storage->storageType);
    EXPECT_EQ(storage->Count(), food ? 8 : 0);
    if (food) {
      EXPECT_EQ(storage->uid, 0);
    }
  }
  int open = 0;
  for (const auto& shelf : worldManager->shelves) {
    EXPECT_EQ(shelf->isActivated, shelf->finishOnStart);
    EXPECT_EQ(shelf->Count(), 0);
    open += shelf->isActivated;
  }
  EXPECT_EQ(open, 1);
  ASSERT_NE(OpenFoodShelf(), nullptr);
}

TEST_F(Level1Store, CarryFoodFromTheStorageToTheShelfThenTakePaymentAndCollectTheCoins) {
  // The storage hands out one product per charge period, up to the hand's capacity.
  StorageController* food = Storage(ProductType::Food);
  Stand(Middle(*food->GetComponent<engine::BoxCollider>()));
  // The clock starts once the storage has registered this hand, so the delay of detecting the
  // player stays out of the timings below.
  RunUntil([&] { return food->cycleByCollector.Has(&Hand()); }, 1.0f);
  const double entered = Now();
  for (size_t n = 1; n <= 3; ++n) {
    RunUntil([&] { return Hand().productsInHand.size() >= n; }, 2.0f);
    // Products are due 0.6, 1.2 and 1.8 s after entry. Measuring each from the entry keeps the
    // tolerance at about one frame instead of letting errors add up.
    EXPECT_NEAR(Now() - entered, 0.6 * static_cast<double>(n), kFrame * 1.01);
  }
  // Two and a half more charge periods pass, time enough for a fourth product if the hand had
  // room. Three of the eight are gone, which leaves five.
  Run(1.5f);
  ASSERT_EQ(Hand().productsInHand.size(), 3u);
  EXPECT_EQ(food->Count(), 5);
  // The order is copied now because the hand's list empties as the shelf takes the products.
  std::vector<Product*> carried;
  for (const auto& p : Hand().productsInHand) carried.push_back(p.Get());

  // The shelf takes them bottom first, one each 0.2 s, into its slots.
  ShelfController* shelf = OpenFoodShelf();
  Stand(Middle(*shelf->GetComponent<engine::CapsuleCollider>()));
  RunUntil([&] { return shelf->cycleByCollector.Has(&Hand()); }, 1.0f);
  const double atShelf = Now();
  for (int n = 1; n <= 3; ++n) {
    RunUntil([&] { return shelf->Count() >= n; }, 1.0f);
    EXPECT_NEAR(Now() - atShelf, 0.2 * n, kFrame * 1.01);
    EXPECT_EQ(shelf->products[static_cast<size_t>(n - 1)].Get(), carried[static_cast<size_t>(n - 1)]);
  }
  Run(0.1f);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(shelf->products[i]->transform().localPosition(), shelf->SlotPosition(static_cast<int>(i)));
  EXPECT_TRUE(Hand().productsInHand.empty());

  // A customer who took two of them waits at the desk; the player standing in the desk's zone
  // takes the payment a second later.
  CashierController* desk = worldManager->cashierController.Get();
  GameObject* shopper = engine::Instantiate(session.world(), *gameplay->templates.at("Customer"),
                                            gameplay->cashierPoint(), Quaternion::Identity(), &gameplay->peopleWorld->transform());
  auto* customer = shopper->GetComponent<Customer>();
  gameplay->customers.emplace_back(customer);
  Run(0.1f);
  for (int i = 0; i < 2; ++i) {
    Product* taken = shelf->products[0].Get();
    // Ownership is cleared before the layout runs, so the shelf lets go of the product and
    // products[0] is a different one on the second pass.
    taken->ownerShelf = nullptr;
    shelf->AdjustProducts();
    ASSERT_TRUE(customer->collector->CollectOnIdle(*taken));
  }
  customer->state = CustomerState::WaitAtBuyZone;
  customer->oldState = CustomerState::WaitAtBuyZone;
  Stand(Middle(*desk->GetComponent<engine::BoxCollider>()));
  RunUntil([&] { return customer->state == CustomerState::Exit; }, 3.0f);
  ASSERT_EQ(customer->state, CustomerState::Exit);
  const auto coins = desk->CoinsOnFloor();
  ASSERT_EQ(coins.size(), 6u);  // two Food products at 6 each: 12, so six coins
  // Fresh coins need a moment before they carry the tag; the economy test below skips those that
  // don't have it yet.
  Run(0.7f);
  for (const auto& coin : desk->CoinsOnFloor()) EXPECT_TRUE(coin->CompareTag(CashierController::COIN_TAG));

  // Walking over the coins pays 2 each, into the stored balance.
  const int before = PlayerPreferences::Of(session.world()).coins();
  for (const auto& coin : desk->CoinsOnFloor()) {
    if (!coin) continue;  // picked up with a neighbour
    const Vector3 at = coin->transform().position();
    // Only x and z come from the coin; the height is the spawn point's, so the player stays at its
    // normal level.
    Stand({at.x, gameplay->playerSpawnPoint().y, at.z});
    Run(0.15f);
  }
  Run(0.5f);
  EXPECT_EQ(PlayerPreferences::Of(session.world()).coins() - before, 12);
  EXPECT_TRUE(desk->CoinsOnFloor().empty());
}

// The economy's promise: a new player who keeps the first shelf stocked and takes every payment
// can buy the second food shelf within about two minutes. The player here walks at the
// joystick's speed between the crate, the shelf, the desk and the coins.
TEST_F(Level1Store, TheFirstShelfPaysForTheSecondWithinTwoMinutes) {
  constexpr float WALK_SPEED = 5.0f;
  ASSERT_TRUE(session.Tap("StartButton").ok());
  Run(0.1f);
  ASSERT_EQ(gameplay->gameState, GameState::InGame);
  StorageController* food = Storage(ProductType::Food);
  ShelfController* shelf = OpenFoodShelf();
  ShelfController* second = nullptr;
  for (const auto& s : worldManager->shelvesByType.at(ProductType::Food))
    if (!s->finishOnStart) second = s.Get();
  CashierController* desk = worldManager->cashierController.Get();
  // Lets the walking time pass first and then places the player at the goal, so distance costs
  // game time but zones on the way are not entered. Height is ignored: 10 units on the floor cost
  // 2 s.
  auto walkTo = [&](Vector3 to) {
    const Vector3 from = gameplay->player->transform().position();
    Run(Vector3::Distance({from.x, 0, from.z}, {to.x, 0, to.z}) / WALK_SPEED);
    Stand(to);
  };

  const double start = Now();
  auto& hand = Hand().productsInHand;
  // The time is tested only between rounds, so a round may end past 120 s; the check after the
  // loop catches that.
  while (PlayerPreferences::Of(session.world()).coins() < second->price && Now() - start < 120) {
    // Fewer than six on the shelf leaves room for a full hand: 5 + 3 = 8, the shelf's maximum.
    if (hand.empty() && food->Count() > 0 && shelf->Count() < 6) {
      walkTo(Middle(*food->GetComponent<engine::BoxCollider>()));
      RunUntil([&] { return hand.size() >= 3 || food->Count() == 0; }, 3.0f);
      walkTo(Middle(*shelf->GetComponent<engine::CapsuleCollider>()));
      RunUntil([&] { return hand.empty(); }, 1.0f);
    }
    walkTo(Middle(*desk->GetComponent<engine::BoxCollider>()));
    // The desk takes a payment after about a second of standing there, so 1.5 s covers one.
    Run(1.5f);
    for (const auto& coin : desk->CoinsOnFloor()) {
      if (!coin || !coin->CompareTag(CashierController::COIN_TAG)) continue;
      const Vector3 at = coin->transform().position();
      walkTo({at.x, gameplay->playerSpawnPoint().y, at.z});
      Run(0.1f);
    }
  }
  EXPECT_GE(PlayerPreferences::Of(session.world()).coins(), second->price);
  EXPECT_LT(Now() - start, 120.0);

  const int coins = PlayerPreferences::Of(session.world()).coins();
  // A closed shelf is bought on its box collider; the capsule collider used above is where an open
  // one is stocked.
  walkTo(Middle(*second->GetComponent<engine::BoxCollider>()));
  RunUntil([&] { return second->isActivated; }, 3.0f);
  EXPECT_TRUE(second->isActivated);
  EXPECT_EQ(PlayerPreferences::Of(session.world()).coins(), coins - second->price);
}

}  // namespace
}  // namespace game::test
