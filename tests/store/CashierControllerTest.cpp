/*
 * Drives a cash desk in a small store world and checks what a payment leaves behind: customer
 * states, coins on the floor, LED text, waving and the sound's volume. Tests queue customers with
 * Waiting, sweep them with GetPayment, then run frames for the effects that take time. One test
 * makes no payment itself and lets the player's presence in the zone drive the sweeps. The last
 * one checks the currency text without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundSource.h"
#include "tests/store/StoreWorld.h"

namespace game::test {
namespace {

constexpr Vector3 DESK_AT{-3.3f, 0, 14};

class CashierTest : public ::testing::Test {
 protected:
  CashierTest() {
    desk = w.MakeCashDesk(DESK_AT);
    w.Frame();
  }

  // A customer waiting at the desk with products of these prices in its hand.
  Customer* Waiting(std::initializer_list<int> prices, Vector3 at = {-1.5f, 0, 14}) {
    Customer* c = w.MakeCustomer(at);
    w.Run(0.05f);
    for (int price : prices) c->collector->CollectOnIdle(*w.MakeProduct(ProductType::Food, price));
    c->state = CustomerState::WaitAtBuyZone;
    return c;
  }
  Vector3 Drop() const { return desk->dropCoinPos->transform().position(); }

  StoreWorld w;
  CashierController* desk = nullptr;
};

TEST_F(CashierTest, OneSweepPaysForEveryWaitingCustomer) {
  Customer* first = Waiting({3, 4});
  Customer* second = Waiting({5});
  Customer* shopping = Waiting({6});
  shopping->state = CustomerState::Shop;
  desk->GetPayment();

  EXPECT_EQ(first->state, CustomerState::Exit);
  EXPECT_EQ(second->state, CustomerState::Exit);
  EXPECT_EQ(shopping->state, CustomerState::Shop);
  // Each customer's total is halved and rounded down on its own: 3 + 2 = 5 coins, where halving
  // the joint 12 would give 6.
  const auto coins = desk->CoinsOnFloor();
  ASSERT_EQ(coins.size(), 5u);  // 7 / 2 + 5 / 2
  for (const auto& coin : coins) {
    // No frame has run since the payment, so the coins are still on their way and must not carry
    // the tag yet.
    EXPECT_FALSE(coin->CompareTag(CashierController::COIN_TAG));
    EXPECT_EQ(coin->transform().parent(), &w.storeRoot->transform());
  }
  w.Run(0.5f);
  EXPECT_EQ(desk->ledText->text(), "$12.00");

  // Coins land around the drop point at a height of 0.65 to 1.15, tagged once there.
  w.Run(0.2f);
  for (const auto& coin : desk->CoinsOnFloor()) {
    const Vector3 at = coin->transform().position();
    EXPECT_TRUE(coin->CompareTag(CashierController::COIN_TAG));
    EXPECT_LE(std::abs(at.x - Drop().x), 0.4f + 1e-4f);
    EXPECT_LE(std::abs(at.z - Drop().z), 0.4f + 1e-4f);
    EXPECT_GE(at.y, 0.65f - 1e-4f);
    EXPECT_LE(at.y, 1.15f + 1e-4f);
    EXPECT_NEAR(coin->transform().eulerAngles().x, 270.0f, 0.01f);
  }
}

TEST_F(CashierTest, CoinsPayTwoEachWhenWalkedOver) {
  Waiting({6});
  desk->GetPayment();
  w.Run(0.8f);
  // Held as a separate list, since walking over one coin can take others; handles of coins already
  // gone test false in the loop.
  const auto coins = desk->CoinsOnFloor();
  ASSERT_EQ(coins.size(), 3u);
  for (const auto& coin : coins) {
    if (!coin) continue;  // picked up with a neighbour
    Vector3 at = coin->transform().position();
    w.Stand({at.x, 0, at.z});
    w.Run(0.1f);
  }
  w.Stand({0, 0, -20});
  w.Run(0.5f);
  EXPECT_EQ(w.prefs().coins(), 6);
  EXPECT_EQ(w.gameplay->numCoins, 6);
  EXPECT_TRUE(desk->CoinsOnFloor().empty());
}

// A price of 1 halves to 0 coins, yet the LED total still counts it; the empty hand adds nothing
// to either.
TEST_F(CashierTest, CheapOrEmptyHandsPayWithoutCoins) {
  Customer* cheap = Waiting({1});
  Customer* empty = Waiting({});
  desk->GetPayment();
  EXPECT_EQ(cheap->state, CustomerState::Exit);
  EXPECT_EQ(empty->state, CustomerState::Exit);
  EXPECT_TRUE(desk->CoinsOnFloor().empty());
  w.Run(0.5f);
  EXPECT_EQ(desk->ledText->text(), "$1.00");
  // Nobody waiting: the LED keeps what it shows.
  desk->GetPayment();
  w.Run(0.5f);
  EXPECT_EQ(desk->ledText->text(), "$1.00");
}

TEST_F(CashierTest, TheLedBlinksThriceThenWelcomesAgain) {
  Waiting({3, 4});
  Waiting({5});
  desk->GetPayment();
  const double sweep = w.Now();
  int blinks = 0;
  bool dark = false;
  // Counts falls of alpha below one half, so a dark spell over several frames is one blink. Stops
  // at 2.35 s, just short of the change to the welcome text at 2.4 s.
  while (w.Now() < sweep + 2.35) {
    w.Frame();
    const bool nowDark = desk->ledText->alpha() < 0.5f;
    if (nowDark && !dark) ++blinks;
    dark = nowDark;
  }
  EXPECT_EQ(blinks, 3);
  EXPECT_FLOAT_EQ(desk->ledText->alpha(), 1.0f);
  EXPECT_EQ(desk->ledText->text(), "$12.00");
  // "WELCOME" is typed from 2.4 s over 1.5 s.
  while (desk->ledText->text() == "$12.00" && w.Now() < sweep + 5) w.Frame();
  // The wait above gives up 5 s after the sweep, so text that never changes fails here instead of
  // hanging the test.
  EXPECT_NEAR(w.Now() - sweep, 2.4, 0.1);
  w.Run(1.55f);
  EXPECT_EQ(desk->ledText->text(), CashierController::WELCOME_TEXT);
}

TEST_F(CashierTest, StandingInTheZoneSweepsOncePerSecond) {
  w.Stand(StoreWorld::ZoneOf(*desk->GetComponent<engine::BoxCollider>()));
  while (!desk->activeCollector) w.Frame();
  const double entered = w.Now();
  // Nobody waits: the cycle runs on without paying.
  w.Run(1.5f);
  EXPECT_TRUE(desk->CoinsOnFloor().empty());
  Customer* c = Waiting({4});
  while (c->state != CustomerState::Exit && w.Now() < entered + 5) w.Frame();
  EXPECT_EQ(c->state, CustomerState::Exit);
  // The customer comes a little over 1.5 s after the zone was entered, so the sweep at 2 s takes
  // it. The state is read after each frame, so the remainder past the whole second may be up to
  // one frame; the 1.01 leaves room for rounding.
  EXPECT_NEAR(std::fmod(w.Now() - entered, 1.0), 0.0, kFrame * 1.01);
  EXPECT_EQ(desk->CoinsOnFloor().size(), 2u);
  // Leaving ends the cycle at once.
  w.Stand({0, 0, -20});
  w.Run(0.1f);
  EXPECT_FALSE(desk->activeCollector);
  // Two seconds would hold at least one sweep of a running cycle, so a customer still waiting
  // shows it has ended.
  Customer* late = Waiting({4});
  w.Run(2.0f);
  EXPECT_EQ(late->state, CustomerState::WaitAtBuyZone);
}

TEST_F(CashierTest, AHiredCashierWavesInsteadOfThePlayer) {
  GameObject* cashier = w.world.CreateObject("Cashier");
  cashier->AddComponent<engine::Animator>(
      w.world.GetService<engine::AnimatorControllerLibrary>().Load("Animation/Character"));
  auto* cashierAnimator = cashier->AddComponent<CharAnimator>();
  w.Run(0.05f);
  Waiting({2});
  w.gameplay->cashier = cashier;
  desk->GetPayment();
  EXPECT_EQ(cashierAnimator->currentAnimationType, AnimationType::CashierWave);
  // The player must not be waving yet, or the check after the second sweep would pass on a
  // leftover wave.
  EXPECT_NE(w.gameplay->animator->currentAnimationType, AnimationType::CashierWave);

  w.gameplay->cashier.Reset();
  Waiting({2});
  desk->GetPayment();
  EXPECT_EQ(w.gameplay->animator->currentAnimationType, AnimationType::CashierWave);
}

// The closer the player stands the louder the till: right at the desk the multiplier
// 1 / distance runs past any bound, and the source takes it clamped.
TEST_F(CashierTest, TheTillIsLoudestAtTheDeskAndNeverBeyondFullVolume) {
  engine::SoundSource* paid = w.audio->SfxSources.at("CashierPaid").mySource.Get();
  ASSERT_NE(paid, nullptr);
  const float clipVolume = w.audio->SfxSources.at("CashierPaid").clipVolume;
  w.gameplay->playerRigidbody->MovePosition(DESK_AT);
  Waiting({2});
  desk->GetPayment();
  EXPECT_FLOAT_EQ(paid->volume(), 1.0f);

  w.gameplay->playerRigidbody->MovePosition(DESK_AT + Vector3{0, 0, -40});
  Waiting({2});
  desk->GetPayment();
  // At 40 units the multiplier is 1 / 40 + 0.01 = 0.035 of the clip's own volume.
  EXPECT_NEAR(paid->volume(), clipVolume * (1.0f / 40.0f + 0.01f), 1e-3f);
}

TEST(CashierFormat, TotalsReadAsDollarsWithThousandsSeparators) {
  const std::pair<int, const char*> cases[] = {
      {0, "$0.00"}, {12, "$12.00"}, {999, "$999.00"}, {1000, "$1,000.00"}, {1234567, "$1,234,567.00"}};
  for (const auto& [total, text] : cases) EXPECT_EQ(CashierController::FormatCurrency(total), text);
}

}  // namespace
}  // namespace game::test
