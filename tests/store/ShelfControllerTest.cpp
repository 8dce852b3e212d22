/*
 * Tests one shelf in a small store world: stocking from the player's hand, the layout of its
 * slots, customers taking reserved products, and buying the shelf while it is closed. The shelf
 * works through two colliders, a capsule for stocking and shopping and a box for buying, and each
 * test first chooses which side is in use by activating or deactivating it. Zone work runs as a
 * cycle per collector, and the timings start from the frame in which that cycle appears.
 */
#include <gtest/gtest.h>

#include "platform/text/TextLabel.h"
#include "tests/store/StoreWorld.h"

namespace game::test {
namespace {

constexpr Vector3 SHELF_AT{0, 0, 10};

class ShelfTest : public ::testing::Test {
 protected:
  ShelfTest() {
    shelf = w.MakeShelf(ProductType::Fruit, 1, SHELF_AT, 100);
    // The shelf has to exist before the world's objects are cached, so this call follows
    // MakeShelf.
    w.worldManager->CacheWorldObjects();
    w.Frame();
  }

  Vector3 Front() const { return StoreWorld::ZoneOf(*shelf->GetComponent<engine::CapsuleCollider>()); }
  Vector3 BuySpot() const { return StoreWorld::ZoneOf(*shelf->GetComponent<engine::BoxCollider>()); }
  // Frames until the shelf runs a cycle for the player; returns the time of entry.
  double Enter(Vector3 at) {
    w.Stand(at);
    const double end = w.Now() + 1.0;
    while (!shelf->cycleByCollector.Has(w.collector) && w.Now() < end) w.Frame();
    // A non-fatal check, because ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(shelf->cycleByCollector.Has(w.collector)) << "the player never entered the zone";
    return w.Now();
  }
  // The list runs from the bottom of the pile to the top, so its first entry becomes
  // productsInHand[0].
  void Hold(std::initializer_list<ProductType> bottomUp) {
    for (ProductType type : bottomUp) ASSERT_TRUE(w.collector->CollectOnIdle(*w.MakeProduct(type)));
    w.Frame();
  }
  bool SignShown() const { return shelf->signObject && shelf->signObject->activeSelf(); }

  StoreWorld w;
  ShelfController* shelf = nullptr;
};

TEST_F(ShelfTest, StockingTakesTheMatchingProductsBottomFirstEveryFifthOfASecond) {
  shelf->ActivateShelf(true);
  Hold({ProductType::Fruit, ProductType::Meat, ProductType::Fruit});
  Product* firstFruit = w.collector->productsInHand[0].Get();
  // Meat lies between the two fruits at index 1, so the shelf has to reach past it to find the
  // second match.
  Product* secondFruit = w.collector->productsInHand[2].Get();

  const double entered = Enter(Front());
  while (shelf->Count() < 1) w.Frame();
  EXPECT_NEAR(w.Now() - entered, 0.2, kFrame * 1.01);
  EXPECT_EQ(shelf->products[0].Get(), firstFruit);
  EXPECT_TRUE(SignShown());
  EXPECT_EQ(shelf->signText->text(), "1/8");

  while (shelf->Count() < 2) w.Frame();
  const double lastStocked = w.Now();
  EXPECT_NEAR(lastStocked - entered, 0.4, kFrame * 1.01);
  EXPECT_EQ(shelf->products[1].Get(), secondFruit);
  EXPECT_EQ(shelf->signText->text(), "2/8");
  // Two more stocking periods pass without a change, because only Meat is left in the hand and the
  // shelf takes Fruit.
  w.Run(0.4f);
  ASSERT_EQ(w.collector->productsInHand.size(), 1u);
  EXPECT_EQ(w.collector->productsInHand[0]->productType, ProductType::Meat);
  EXPECT_EQ(shelf->Count(), 2);

  // The slots, and the pile settled onto the hand point.
  EXPECT_EQ(firstFruit->transform().localPosition(), shelf->SlotPosition(0));
  EXPECT_EQ(secondFruit->transform().localPosition(), shelf->SlotPosition(1));
  EXPECT_EQ(firstFruit->ownerShelf.Get(), shelf);
  // The Meat was second in the pile and has to sink to the hand point once the Fruit below it is
  // gone.
  EXPECT_NEAR(w.collector->productsInHand[0]->transform().localPosition().y, 0.0f, 1e-4f);
  // The sign hides 1.5 s after the last stocking.
  while (SignShown() && w.Now() < lastStocked + 3) w.Frame();
  // Counted from the second product, so each stocking starts the sign's time again.
  EXPECT_NEAR(w.Now() - lastStocked, 1.5, kFrame * 1.01);
}

TEST_F(ShelfTest, SlotsFillEachRowFromTheMiddleOutAndStopAtEight) {
  shelf->ActivateShelf(true);
  shelf->FillWith(12);
  ASSERT_EQ(shelf->Count(), ShelfController::maxItem);
  const Vector3 top = shelf->topFloor->transform().localPosition();
  const Vector3 bottom = shelf->bottomFloor->transform().localPosition();
  // Neighbours stand 0.9 apart, and the order goes from the middle outwards. Slot 5, for example,
  // is in the bottom row with offsets[1], which is 0.45 to the left of the row's centre on the x
  // axis.
  const float offsets[] = {0.45f, -0.45f, 1.35f, -1.35f};
  for (int i = 0; i < 8; ++i) {
    const Vector3 row = i < 4 ? top : bottom;
    const Vector3 expected{row.x + offsets[i % 4], row.y, row.z};
    const Vector3 at = shelf->products[static_cast<size_t>(i)]->transform().localPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << "slot " << i;
    EXPECT_NEAR(at.y, expected.y, 1e-4f) << "slot " << i;
    EXPECT_NEAR(at.z, expected.z, 1e-4f) << "slot " << i;
  }
  // Filling does not pop the sign; a destroyed product frees its slot at the next layout.
  EXPECT_FALSE(SignShown());
  // Fetched before the first product is destroyed, since the layout moves it from index 1 to index
  // 0.
  Product* second = shelf->products[1].Get();
  w.world.Destroy(&shelf->products[0]->gameObject());
  shelf->AdjustProducts();
  EXPECT_EQ(shelf->Count(), 7);
  EXPECT_EQ(second->transform().localPosition(), shelf->SlotPosition(0));
}

TEST_F(ShelfTest, AFullShelfLeavesTheHandAsItIs) {
  shelf->ActivateShelf(true);
  shelf->FillWith(8);
  Hold({ProductType::Fruit});
  Enter(Front());
  // Five stocking periods go by, enough for a transfer if the shelf had a free slot.
  w.Run(1.0f);
  EXPECT_EQ(w.collector->productsInHand.size(), 1u);
  EXPECT_EQ(shelf->Count(), 8);
}

// Adds an open shelf with three products and a customer who starts well away from it, so each test
// decides when the customer comes into the zone.
class ShelfCustomerTest : public ShelfTest {
 protected:
  ShelfCustomerTest() {
    shelf->ActivateShelf(true);
    shelf->FillWith(3);
    customer = w.MakeCustomer({20, 0, 20});
    w.Run(0.1f);
  }
  // The customer reserves the shelf's second product, in state `state`, holding `held` already.
  void Shop(CustomerState state, std::initializer_list<ProductType> held = {}) {
    for (ProductType type : held) customer->collector->CollectOnIdle(*w.MakeProduct(type));
    Product* wanted = shelf->products[1].Get();
    // A reservation has two halves: the flag keeps the product from being offered to others, and
    // the customer's list says which one to take.
    wanted->willBeTaken = true;
    customer->wantedProducts = {wanted};
    customer->state = state;
    customer->transform().SetPosition(Front());
    w.Run(0.5f);
  }

  Customer* customer = nullptr;
};

TEST_F(ShelfCustomerTest, AShoppingCustomerTakesItsReservedProduct) {
  // Remembered before Shop, because index 1 holds the next product once this one is gone.
  Product* wanted = shelf->products[1].Get();
  Shop(CustomerState::Shop);
  ASSERT_EQ(customer->collector->productsInHand.size(), 1u);
  EXPECT_EQ(customer->collector->productsInHand[0].Get(), wanted);
  EXPECT_FALSE(wanted->ownerShelf);
  EXPECT_TRUE(customer->wantedProducts.empty());
  EXPECT_EQ(shelf->Count(), 2);
  // The free products close up; only those nobody reserved are offered.
  EXPECT_EQ(shelf->products[1]->transform().localPosition(), shelf->SlotPosition(1));
  EXPECT_EQ(shelf->GetSuitableProducts().size(), 2u);
}

TEST_F(ShelfCustomerTest, ACustomerHoldingTheTypeOrNotShoppingTakesNothing) {
  struct Case {
    CustomerState state;
    std::initializer_list<ProductType> held;
  };
  for (const Case& c : {Case{CustomerState::Shop, {ProductType::Fruit}}, Case{CustomerState::Queue, {}},
                        Case{CustomerState::GoBuyZone, {}}, Case{CustomerState::WaitAtBuyZone, {}}}) {
    // The cases share one customer, and the Fruit from the first stays in its hand, so each case
    // compares with its own starting count.
    const size_t before = customer->collector->productsInHand.size();
    Shop(c.state, c.held);
    EXPECT_EQ(customer->collector->productsInHand.size(), before + c.held.size())
        << "state " << CustomerStateName(c.state);
    EXPECT_EQ(shelf->Count(), 3);
    // Moving the customer out of the zone makes the next case a new entry.
    customer->transform().SetPosition({20, 0, 20});
    w.Run(0.1f);
  }
}

TEST_F(ShelfTest, StandingTwoSecondsWithEnoughCoinsBuysTheShelf) {
  shelf->DeactivateShelf();
  w.prefs().UpdateCoins(100);
  Enter(BuySpot());
  // The shelf must still be closed at 1.9 s and open by 2.1 s, which brackets the two-second
  // purchase.
  w.Run(1.9f);
  EXPECT_FALSE(shelf->isActivated);
  w.Run(0.2f);
  EXPECT_TRUE(shelf->isActivated);
  EXPECT_EQ(w.prefs().coins(), 0);
  ASSERT_EQ(w.prefs().GetSavedShelves().size(), 1u);
  EXPECT_EQ(w.prefs().GetSavedShelves()[0], SaveStatus(1, ProductType::Fruit, 0));
  EXPECT_TRUE(shelf->popDesign->activeSelf());
  EXPECT_FALSE(shelf->buyZone->activeSelf());
  // Once bought, the box stops being a trigger and acts as a solid body, while the capsule takes
  // over as the zone for stocking.
  EXPECT_FALSE(shelf->GetComponent<engine::BoxCollider>()->isTrigger());
  EXPECT_TRUE(shelf->GetComponent<engine::CapsuleCollider>()->enabled());
}

TEST_F(ShelfTest, LeavingTheBuyZoneEarlyBuysNothingAndResetsThePrice) {
  shelf->DeactivateShelf();
  w.prefs().UpdateCoins(100);
  Enter(BuySpot());
  w.Run(1.9f);
  EXPECT_NE(shelf->priceText->text(), "100");  // counting down
  w.Stand({0, 0, -20});
  w.Run(0.5f);
  EXPECT_FALSE(shelf->isActivated);
  EXPECT_EQ(w.prefs().coins(), 100);
  EXPECT_EQ(shelf->priceText->text(), "100");
  // The cycle must be removed on leaving; if it stayed, the purchase could finish without the
  // player.
  EXPECT_EQ(shelf->cycleByCollector.Count(), 0u);
}

TEST_F(ShelfTest, TooFewCoinsFlashThePriceAndStartNothing) {
  shelf->DeactivateShelf();
  w.prefs().UpdateCoins(99);
  // Enter can't be used here, since it expects a cycle to begin and with 99 of 100 coins none may.
  w.Stand(BuySpot());
  w.Run(0.1f);
  EXPECT_EQ(shelf->cycleByCollector.Count(), 0u);
  EXPECT_GT(shelf->priceText->color().r, shelf->priceText->color().g);  // red, fading back
  // Long enough both for a purchase, had one begun, and for the price to fade back to its own
  // colour.
  w.Run(3.0f);
  EXPECT_FALSE(shelf->isActivated);
  EXPECT_EQ(w.prefs().coins(), 99);
  EXPECT_EQ(shelf->priceText->color(), shelf->cachedColor);
}

}  // namespace
}  // namespace game::test
