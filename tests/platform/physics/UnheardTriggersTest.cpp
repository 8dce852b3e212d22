#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;
using ::testing::UnorderedElementsAre;

// A pile of coins: kinematic trigger balls lying over each other, nothing on them listening.
class UnheardTriggers : public PhysicsTest {
 protected:
  GameObject* Coin(const std::string& name, Vector3 at) {
    GameObject* coin = Object(name, at);
    Sphere(coin, 0.3f, true);
    coin->AddComponent<RigidBody>()->SetIsKinematic(true);
    return coin;
  }
};

TEST_F(UnheardTriggers, PileKeepsNoPairsButEveryCoinStillMeetsAListener) {
  for (int i = 0; i < 6; ++i) Coin("Coin" + std::to_string(i), {0.05f * i, 0, 0});
  Steps(3);
  EXPECT_EQ(physics().contactPairCount(), 0u);
  // A listening trigger and a listening solid walking in hear every coin of the pile.
  GameObject* hand = Object("Hand", {5, 0, 0});
  Sphere(hand, 0.5f, true);
  hand->AddComponent<RigidBody>()->SetIsKinematic(true);
  Listen(hand);
  Steps(1);
  hand->transform().SetPosition({0.1f, 0, 0});
  Steps(1);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(physics().contactPairCount(), 6u);
  log.clear();
  hand->transform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(log.front(), "Hand TriggerExit Coin0");
}

TEST_F(UnheardTriggers, ListenerAddedLaterHearsTheOverlapItIsIn) {
  GameObject* a = Coin("A", {});
  Coin("B", {0.2f, 0, 0});
  Steps(2);
  ASSERT_EQ(physics().contactPairCount(), 0u);
  Listen(a);
  Steps(1);
  EXPECT_EQ(log, (Log{"A TriggerEnter B"}));
  log.clear();
  a->transform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Log{"A TriggerExit B"}));
}

TEST_F(UnheardTriggers, ListenerOnTheBodyObjectHearsItsChildTrigger) {
  GameObject* carrier = Object("Carrier", {});
  carrier->AddComponent<RigidBody>()->SetIsKinematic(true);
  Listen(carrier);
  GameObject* held = Object("Held", {}, &carrier->transform());
  Sphere(held, 0.3f, true);
  Coin("Coin", {0.2f, 0, 0});
  Steps(1);
  EXPECT_THAT(log, UnorderedElementsAre("Carrier TriggerEnter Coin"));
}

}  // namespace
}  // namespace engine::test
