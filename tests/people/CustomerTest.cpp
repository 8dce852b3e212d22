/*
 * Follows customers through a miniature store, from reserving products to queueing, paying and
 * leaving, and checks the cases where that road is cut short. MeatStore adds one stocked shelf, a
 * storage and a desk to PeopleScene, then caches them so the world manager knows them before a
 * customer arrives. Tests advance simulated time until a state is reached and then inspect the
 * customer, the product reservations, the desk and the gameplay manager's customer list. Customers
 * are held through Ref, which turns false once the object is destroyed, and that is how leaving is
 * detected.
 */
#include <gtest/gtest.h>

#include "PeopleScene.h"
#include "store/CustomerSnapshot.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"

using namespace game;
using namespace game::test;

namespace {

constexpr Vector3 kMeatShelf{3, -0.125f, 84};
constexpr Vector3 kEntrance{5, -0.125f, 76};

// One open Meat shelf (with its storage) holding `stock` products priced 5, and the desk.
struct MeatStore : PeopleScene {
  ShelfController* shelf;
  CashierController* desk;
  // Cache comes last because it has to see the shelf, the storage and the desk. Without a shelf
  // zone the shelf still takes reservations but hands nothing over.
  explicit MeatStore(int stock = 2, bool shelfZone = true) {
    AddStorage(ProductType::Meat);
    shelf = AddShelf(ProductType::Meat, kMeatShelf, stock, 5, shelfZone);
    desk = AddDesk();
    Cache();
  }
  Vector3 PlaceZone() const { return shelf->placeZone->transform().position(); }
};

// The icon's parent is the object that is shown, hidden and tweened, so tests look at the parent
// and not at the icon. The icon must have a parent, since the pointer is used unchecked.
GameObject* Bubble(const Customer& customer) {
  Transform* parent = customer.thinkingIcon->transform().parent();
  return &parent->gameObject();
}

}  // namespace

TEST(CustomerRoad, ReservesTakesQueuesAtTheFirstSpotAndPaysAtTheDesk) {
  MeatStore store;
  Ref<Customer> customer = store.AddCustomer(kEntrance);
  ASSERT_TRUE(store.RunUntil(0.5f, [&] { return customer->state == CustomerState::Shop; }));
  ASSERT_EQ(customer->wantedProducts.size(), 1u);
  Ref<Product> reserved = customer->wantedProducts.front();
  // With two products in stock only the front one is reserved; the back one stays free for another
  // customer.
  EXPECT_EQ(reserved, store.shelf->products.front());
  EXPECT_TRUE(reserved->willBeTaken);
  EXPECT_FALSE(store.shelf->products.back()->willBeTaken);
  EXPECT_TRUE(customer->wantedProductTypes.empty());
  EXPECT_EQ(customer->nextPoint, store.PlaceZone());
  ASSERT_TRUE(customer->thinkingIcon);
  EXPECT_EQ(customer->thinkingIcon->sprite(), store.gameplay->productIcons.at("Meat"));

  ASSERT_TRUE(store.RunUntil(20.0f, [&] { return !customer->collector->productsInHand.empty(); }));
  EXPECT_EQ(customer->collector->productsInHand.front(), reserved);
  const auto views = CustomerViews(*store.gameplay);
  ASSERT_EQ(views.size(), 1u);
  // Taking the product does not end the Shop state at once: the snapshot shows the product in hand
  // while the state is still Shop.
  EXPECT_EQ(views[0].state, CustomerState::Shop);
  EXPECT_EQ(views[0].hand, std::vector<ProductType>{ProductType::Meat});
  EXPECT_TRUE(views[0].wantedProductTypes.empty());
  EXPECT_EQ(views[0].pos, customer->transform().position());
  EXPECT_EQ(store.shelf->Count(), 1);
  EXPECT_LT(Flat(customer->transform().position(), store.PlaceZone()), 1.0f);

  // The first customer to finish queues one unit in front of the cash-desk point.
  const Vector3 spot = store.gameplay->cashierPoint() + Vector3{0, 0, 1};
  ASSERT_TRUE(store.RunUntil(20.0f, [&] { return customer->state == CustomerState::WaitAtBuyZone; }));
  EXPECT_EQ(customer->nextPoint, spot);
  // Waiting can begin slightly short of the spot, so the customer gets 0.4 s to close the gap
  // before the tight distance check.
  store.Run(0.4f);
  EXPECT_LT(Vector3::Distance(customer->transform().position(), spot), 0.05f);
  EXPECT_FALSE(Bubble(*customer)->activeSelf());

  // No cashier is hired here, so the customer waits until the test takes the payment by hand. The
  // state and the next point change within this call, without another frame.
  store.desk->GetPayment();
  EXPECT_EQ(customer->state, CustomerState::Exit);
  EXPECT_EQ(customer->nextPoint, store.gameplay->customerExitPoint());
  EXPECT_EQ(store.desk->CoinsOnFloor().size(), 2u);  // 5 coins' worth: two coins of 2
  ASSERT_TRUE(store.RunUntil(10.1f, [&] { return !customer; }));
  EXPECT_TRUE(store.gameplay->customers.empty());
  // The sold product has left the shelf, so the front is now the second one, which must still be
  // unreserved.
  EXPECT_FALSE(store.shelf->products.front()->willBeTaken);
}

TEST(CustomerRoad, WithACashierHiredAnArrivingCustomerIsPaidForAtOnceAndGoneWithinTenSeconds) {
  MeatStore store(1);
  // A bare object is enough to count as a hired cashier. The test makes no GetPayment call, so
  // reaching Exit close to the queue spot shows that arrival itself triggered the payment.
  store.gameplay->cashier = store.world.CreateObject("Cashier");
  Ref<Customer> customer = store.AddCustomer(kEntrance);
  const Vector3 spot = store.gameplay->cashierPoint() + Vector3{0, 0, 1};
  ASSERT_TRUE(store.RunUntil(40.0f, [&] { return customer->state == CustomerState::Exit; }));
  EXPECT_LT(Vector3::Distance(customer->transform().position(), spot), 0.3f);
  EXPECT_EQ(store.desk->CoinsOnFloor().size(), 2u);
  ASSERT_TRUE(store.RunUntil(10.1f, [&] { return !customer; }));
  EXPECT_TRUE(store.gameplay->customers.empty());
}

// The decision compares with the state one step back: a transition is acted on again on the
// next frame, and the direct write of GoBuyZone is acted on one frame late.
TEST(CustomerStates, ActStateRunsOnTheFrameOfATransitionAndOnceMoreOnTheNext) {
  MeatStore store;
  Ref<Customer> customer = store.AddCustomer(kEntrance);
  ASSERT_TRUE(store.RunUntil(0.5f, [&] { return customer->state == CustomerState::Shop; }));
  EXPECT_EQ(customer->oldState, CustomerState::Queue);
  EXPECT_EQ(customer->curThinkingItem, ProductType::Meat);
  EXPECT_FALSE(customer->agent->isStopped());

  // Acting on Shop shows the reserved product's type in the bubble: see it happen again.
  customer->curThinkingItem = ProductType::Drink;
  store.Frame();
  EXPECT_EQ(customer->curThinkingItem, ProductType::Meat);
  EXPECT_EQ(customer->oldState, CustomerState::Shop);
  customer->curThinkingItem = ProductType::Drink;
  store.Frame();
  EXPECT_EQ(customer->curThinkingItem, ProductType::Drink);

  ASSERT_TRUE(store.RunUntil(20.0f, [&] { return customer->state == CustomerState::GoBuyZone; }));
  EXPECT_EQ(customer->oldState, CustomerState::Shop);
  // On the frame that writes GoBuyZone the bubble is still shown and at rest. The tween on it
  // starts one frame later, when the new state is acted on.
  EXPECT_TRUE(Bubble(*customer)->activeSelf());
  EXPECT_FALSE(store.world.GetService<engine::TweenService>().IsTweening(Bubble(*customer)->transform()));
  store.Frame();
  EXPECT_EQ(customer->state, CustomerState::GoBuyZone);
  EXPECT_EQ(customer->oldState, CustomerState::GoBuyZone);
  EXPECT_TRUE(store.world.GetService<engine::TweenService>().IsTweening(Bubble(*customer)->transform()));
}

TEST(CustomerStates, ACustomerWaitingUnpaidForSixtySecondsIsRemovedAndASpawnPassStarts) {
  MeatStore store;
  Ref<Customer> customer = store.AddCustomer(kEntrance);
  ASSERT_TRUE(store.RunUntil(40.0f, [&] { return customer->state == CustomerState::WaitAtBuyZone; }));
  // Stopping at 59.5 s proves the customer is not removed early; the next second must then cover
  // the 60 s limit. The spawn flag is checked as false first, so that finding it true afterwards
  // ties the pass to the removal.
  store.Run(59.5f);
  ASSERT_TRUE(customer);
  EXPECT_FALSE(store.gameplay->isCustomerSystemRunning);
  ASSERT_TRUE(store.RunUntil(1.0f, [&] { return !customer; }));
  EXPECT_TRUE(store.gameplay->customers.empty());
  EXPECT_TRUE(store.gameplay->isCustomerSystemRunning);
}

TEST(CustomerStates, ShopsForEveryWantedTypeKeepingEarlyReservationsWhileWaitingForTheRest) {
  // Three sellable types make two or three wanted types likely; seeds are tried until a
  // customer wants Meat first and something else too.
  for (uint64_t seed = 1; seed < 200; ++seed) {
    PeopleScene store(seed);
    for (auto type : {ProductType::Meat, ProductType::Fruit, ProductType::Dairy}) store.AddStorage(type);
    // Meat is the one shelf without stock, so a wish for it stays open while Fruit and Dairy can
    // be reserved at once.
    store.AddShelf(ProductType::Meat, {3, -0.125f, 84}, 0);
    store.AddShelf(ProductType::Fruit, {-3, -0.125f, 84}, 1);
    store.AddShelf(ProductType::Dairy, {-6, -0.125f, 84}, 1);
    store.Cache();
    Ref<Customer> customer = store.AddCustomer(kEntrance);
    store.Frame();
    store.Frame();
    // Two frames after its creation a suitable customer is still in Queue, misses nothing but Meat
    // and has at least one reservation. Other seeds are skipped, and the next one starts with a
    // fresh scene.
    if (customer->state != CustomerState::Queue || customer->wantedProductTypes != std::vector{ProductType::Meat} ||
        customer->wantedProducts.empty())
      continue;
    // Everything else it wanted is reserved; the bubble shows what is still missing.
    for (const auto& product : customer->wantedProducts) EXPECT_TRUE(product->willBeTaken);
    EXPECT_EQ(customer->curThinkingItem, ProductType::Meat);
    const size_t early = customer->wantedProducts.size();
    const auto firstReserved = customer->wantedProducts.front();
    // Two seconds with Meat still missing must not send the customer off with a partial list.
    store.Run(2.0f);
    EXPECT_EQ(customer->state, CustomerState::Queue);

    ShelfController* meat = store.worldManager->shelvesByType.at(ProductType::Meat).front().Get();
    meat->AddProduct(*store.MakeProduct(ProductType::Meat, 4));
    ASSERT_TRUE(store.RunUntil(0.2f, [&] { return customer->state == CustomerState::Shop; }));
    // The late Meat is appended, so the earlier reservations keep their order and the walk starts
    // at the shelf of the first one.
    ASSERT_EQ(customer->wantedProducts.size(), early + 1);
    EXPECT_EQ(customer->wantedProducts.front(), firstReserved);
    EXPECT_EQ(customer->wantedProducts.back()->productType, ProductType::Meat);
    EXPECT_EQ(customer->nextPoint, firstReserved->ownerShelf->placeZone->transform().position());
    ASSERT_TRUE(store.RunUntil(40.0f, [&] { return customer->state == CustomerState::WaitAtBuyZone; }));
    EXPECT_EQ(customer->collector->productsInHand.size(), early + 1);
    return;
  }
  // Reached only if none of the seeds 1 to 199 fits, so the test cannot pass without having
  // checked anything.
  FAIL() << "no seed gave a customer wanting Meat and another type";
}

// Mended: a customer removed before taking its products gives its reservations back.
TEST(CustomerLeaving, ACustomerRemovedBeforeTakingItsProductReleasesTheReservation) {
  MeatStore store(1, /*shelfZone=*/false);  // the shelf never hands anything over
  Ref<Customer> customer = store.AddCustomer(kEntrance);
  ASSERT_TRUE(store.RunUntil(0.5f, [&] { return customer->state == CustomerState::Shop; }));
  Ref<Product> reserved = customer->wantedProducts.front();
  EXPECT_TRUE(reserved->willBeTaken);
  // The customer stands at a shelf that gives it nothing, so the time limit removes it with the
  // reservation still open. The product itself stays on the shelf, which keeps the reference to it
  // valid.
  ASSERT_TRUE(store.RunUntil(61.0f, [&] { return !customer; }));
  EXPECT_TRUE(store.gameplay->customers.empty());
  EXPECT_FALSE(reserved->willBeTaken);

  Ref<Customer> next = store.AddCustomer(kEntrance);
  ASSERT_TRUE(store.RunUntil(0.5f, [&] { return next->state == CustomerState::Shop; }));
  // Reserving the very same product again shows that it is really available, beyond the flag being
  // cleared.
  EXPECT_EQ(next->wantedProducts.front(), reserved);
}

// Mended: with no open shelf there is nothing to want; the customer walks out again.
TEST(CustomerLeaving, ACustomerCreatedWithNoShelfOpenLeaves) {
  PeopleScene store;
  store.AddStorage(ProductType::Food);
  // The storage is open but the shelf is not, so an open storage alone must not create a wish.
  store.AddShelf(ProductType::Food, kMeatShelf, 0)->isActivated = false;
  store.Cache();
  Ref<Customer> customer = store.AddCustomer(kEntrance);
  store.Frame();
  store.Frame();
  EXPECT_TRUE(customer->wantedProductTypes.empty());
  EXPECT_TRUE(customer->wantedProducts.empty());
  EXPECT_EQ(customer->state, CustomerState::Exit);
  EXPECT_EQ(customer->nextPoint, store.gameplay->customerExitPoint());
  EXPECT_FALSE(customer->agent->isStopped());
  EXPECT_FALSE(Bubble(*customer)->activeSelf());
  ASSERT_TRUE(store.RunUntil(10.1f, [&] { return !customer; }));
  EXPECT_TRUE(store.gameplay->customers.empty());
}

// The session's end destroys the store while people and the spawn routine live on.
TEST(CustomerLeaving, CustomersAndSpawningOutliveTheStoreWithoutHarm) {
  MeatStore store(1);
  Ref<Customer> shopping = store.AddCustomer(kEntrance);
  ASSERT_TRUE(store.RunUntil(0.5f, [&] { return shopping->state == CustomerState::Shop; }));
  // Opened late, and empty: whoever wants Food waits in the line.
  store.AddShelf(ProductType::Food, {-3, -0.125f, 84}, 0)->uid = 7;
  store.AddStorage(ProductType::Food);
  store.Cache();
  store.AddStandIn(CustomerState::Queue, 0);
  store.StartSpawning();
  store.Run(10.0f);  // at least one pass: the stock is saved
  const auto savedShelves = store.prefs().GetSavedShelves();
  const auto savedStorages = store.prefs().GetSavedStorages();
  ASSERT_EQ(savedShelves.size(), 2u);

  store.world.Destroy(store.storeRoot);
  // Destroying the store and clearing the manager's reference leaves the spawn routine running
  // with no store to work on.
  store.gameplay->world.Reset();
  const size_t before = store.gameplay->customers.size();
  store.Run(70.0f);
  // In 70 s without a store, customers may leave but the list must not grow.
  EXPECT_LE(store.gameplay->customers.size(), before);
  // The saved lists must keep their sizes: a pass that runs without a store must not replace the
  // saved stock with an empty one.
  EXPECT_EQ(store.prefs().GetSavedShelves().size(), savedShelves.size());
  EXPECT_EQ(store.prefs().GetSavedStorages().size(), savedStorages.size());

  store.world.Destroy(store.people);
  store.Run(20.0f);
  EXPECT_TRUE(store.gameplay->customers.empty());
}
