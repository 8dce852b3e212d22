#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::UnorderedElementsAre;
using ::testing::IsEmpty;

// Coins in a heap: trigger spheres on kinematic bodies, overlapping, with nothing to hear them.
class UnheardTriggers : public PhysicsTest {
 protected:
  GameObject* Coin(const std::string& name, float x) {
    GameObject* coin = Object(name, {x, 0, 0});
    Sphere(coin, 0.5f, true);
    auto* body = coin->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    return coin;
  }
};

// Their pairs are passed over untested while nobody listens; a listener that joins later, or
// a listened coin that joins the heap, hears the overlaps from its next step on, and a coin
// leaving the heap takes nothing of the others' with it.
TEST_F(UnheardTriggers, AListenerJoiningLaterHearsTheOverlapsFromItsNextStep) {
  Coin("A", 0.0f);
  GameObject* b = Coin("B", 0.4f);
  GameObject* c = Coin("C", 0.8f);
  Steps(5);
  EXPECT_THAT(log, IsEmpty());

  Listen(b);
  Steps(1);
  EXPECT_THAT(log, UnorderedElementsAre("B TriggerEnter A", "B TriggerEnter C"));
  log.clear();

  world.Destroy(c);
  Steps(3);
  EXPECT_THAT(log, IsEmpty());

  Listen(Coin("D", -0.4f));
  Steps(1);
  EXPECT_THAT(log, UnorderedElementsAre("D TriggerEnter A", "D TriggerEnter B", "B TriggerEnter D"));
}

// A coin's body has no solid, so it meets nothing: the broadphase keeps only the pairs of the
// coins' triggers, and a body that gains a solid is paired again from then on.
TEST_F(UnheardTriggers, ABodyWithoutASolidKeepsNoPairsUntilItGainsOne) {
  GameObject* first = Coin("C0", 0.0f);
  for (int i = 1; i < 4; ++i) Coin("C" + std::to_string(i), 0.1f * static_cast<float>(i));
  Steps(2);
  EXPECT_EQ(physics().broadphasePairCount(), 6u) << "the six pairs of four overlapping triggers";

  Sphere(Object("Solid", {0, 0, 0}, &first->transform()), 0.5f, false);
  Steps(2);
  EXPECT_EQ(physics().broadphasePairCount(), 6u + 3u) << "and the first body with the other three triggers";
}

}  // namespace
}  // namespace engine::test
