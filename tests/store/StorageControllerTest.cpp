/*
 * Drives one food storage on a fixed clock through filling, handing out and interruption. The
 * fixture opens the storage, takes the middle of its box collider as the place to stand, and steps
 * a frame. Tests then stock it, move the player in with Enter and step frames while reading the
 * stock, the hand and the running cycles. The closing product test builds its own world and needs
 * no storage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "tests/store/StoreWorld.h"

namespace game::test {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  StorageTest() {
    storage = w.MakeStorage(ProductType::Food, 0, {0, 0, 0});
    storage->ActivateStorage(true);
    zone = StoreWorld::ZoneOf(*storage->GetComponent<engine::BoxCollider>());
    w.Frame();
  }

  // Frames until the player has `count` products in hand (or `limit` seconds pass); returns the time.
  double WaitForHand(size_t count, float limit = 5.0f) {
    // The limit only ends the wait and reports no failure, so the caller must check the hand or
    // the returned time.
    const double end = w.Now() + limit;
    while (w.collector->productsInHand.size() < count && w.Now() < end) w.Frame();
    return w.Now();
  }
  // Frames until the storage runs a cycle for the player; returns the time of entry.
  double Enter() {
    w.Stand(zone);
    const double end = w.Now() + 1.0;
    while (!storage->cycleByCollector.Has(w.collector) && w.Now() < end) w.Frame();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns double.
    EXPECT_TRUE(storage->cycleByCollector.Has(w.collector)) << "the player never entered the zone";
    return w.Now();
  }
  bool CounterShown() const { return storage->counterObject && storage->counterObject->activeSelf(); }

  StoreWorld w;
  StorageController* storage = nullptr;
  Vector3 zone{};
};

TEST_F(StorageTest, FillingKeepsThirtyAndShowsOnlyTheTopProduct) {
  storage->FillWith(35);
  EXPECT_EQ(storage->Count(), StorageController::MAX_CAPACITY);
  w.Run(0.5f);
  EXPECT_EQ(storage->Count(), 30);
  EXPECT_FALSE(CounterShown());
  EXPECT_TRUE(storage->interactZone->activeSelf());
  // Five products were destroyed; the 30 kept live under the storage.
  EXPECT_EQ(storage->transform().childCount() - 4, 30);

  // Index 0 is the product on display; the later ones wait at the hidden point.
  const float top = storage->products[0]->transform().localPosition().y;
  EXPECT_GE(top, 1.2f - 1e-4f);
  EXPECT_LE(top, 1.3f + 1e-4f);
  for (size_t i = 1; i < storage->products.size(); ++i)
    EXPECT_EQ(storage->products[i]->transform().localPosition(), StorageController::HIDDEN_POINT);
  // The top one spins about the vertical axis.
  const Vector3 before = storage->products[0]->transform().localEulerAngles();
  // The comparison would fail if the spin made a whole number of turns in this second.
  w.Run(1.0f);
  EXPECT_NE(storage->products[0]->transform().localEulerAngles().y, before.y);
}

TEST_F(StorageTest, StandingInTheZoneHandsOutOnePerChargePeriod) {
  storage->FillWith(3);
  w.Frame();
  // The times and counts below rest on these values: 0.6 s per product and room for exactly the
  // three in stock.
  ASSERT_EQ(w.gameplay->chargeDuration(), 0.6f);
  ASSERT_EQ(w.gameplay->playerStackCapacity(), 3);

  const double entered = Enter();
  const char* counts[] = {"2/30", "1/30", "0/30"};
  for (size_t i = 1; i <= 3; ++i) {
    const double at = WaitForHand(i);
    // Each time is measured from entry, so drift would add up: 0.6, 1.2, then 1.8 s. The tolerance
    // is just over a frame because changes are seen only at frame ends.
    EXPECT_NEAR(at - entered, 0.6 * static_cast<double>(i), kFrame * 1.01) << "product " << i;
    EXPECT_TRUE(CounterShown());
    EXPECT_EQ(storage->countText->text(), counts[i - 1]);
  }
  EXPECT_EQ(storage->Count(), 0);
  // The zone goes inactive with the last product, although the storage stays open.
  EXPECT_FALSE(storage->interactZone->activeSelf());
  // The counter hides 1.5 s after the last hand-out, at 3.3 s.
  const double last = w.Now();
  while (CounterShown() && w.Now() < last + 3) w.Frame();
  EXPECT_NEAR(w.Now() - entered, 3.3, kFrame * 1.01);
}

TEST_F(StorageTest, AFullHandReceivesNothingWhileTheCyclesRunOn) {
  storage->FillWith(5);
  Enter();
  WaitForHand(3);
  // Two seconds span three more 0.6 s periods, so a hand-out beyond the capacity of three would
  // show here.
  w.Run(2.0f);
  EXPECT_EQ(w.collector->productsInHand.size(), 3u);
  EXPECT_EQ(storage->Count(), 2);
  EXPECT_EQ(storage->cycleByCollector.Count(), 1u);
  // The refused top product stays on display.
  EXPECT_EQ(storage->products[0]->transform().parent(), &storage->transform());
}

TEST_F(StorageTest, LeavingBeforeTheChargeEndsGivesNothing) {
  storage->FillWith(3);
  Enter();
  w.Run(0.5f);
  w.Stand({0, 0, -20});
  // Longer than a whole charge period, so a cycle that survived the exit would still deliver.
  w.Run(1.0f);
  EXPECT_TRUE(w.collector->productsInHand.empty());
  EXPECT_EQ(storage->Count(), 3);
  EXPECT_EQ(storage->cycleByCollector.Count(), 0u);
}

TEST_F(StorageTest, PlayerAndWorkerEachGetTheirOwnCycle) {
  storage->FillWith(10);
  CharCollector* workerHand = w.MakeWorker(zone + Vector3{0, 0, 0.6f});
  Enter();
  // The player needs 1.8 s for three products and the worker takes one: 10 - 3 - 1 leaves 6.
  w.Run(2.0f);
  EXPECT_EQ(w.collector->productsInHand.size(), 3u);
  EXPECT_EQ(workerHand->productsInHand.size(), 1u);  // a worker carries one at level 1
  EXPECT_EQ(storage->Count(), 6);
}

TEST(ProductTest, ScalingIsMeasuredAFrameLater) {
  StoreWorld w;
  GameObject* o = w.world.CreateObject("Box", &w.storeRoot->transform());
  o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
  auto* product = o->AddComponent<Product>();
  w.Frame();
  w.Frame();
  EXPECT_FLOAT_EQ(product->size.y, 1.0f);
  product->UpdateSizeBy(0.65f);
  // Right after the call the size is still the old one; code that stacks by size must wait a
  // frame.
  EXPECT_FLOAT_EQ(product->size.y, 1.0f);
  w.Frame();
  EXPECT_NEAR(product->size.y, 0.65f, 1e-5f);
}

}  // namespace
}  // namespace game::test
