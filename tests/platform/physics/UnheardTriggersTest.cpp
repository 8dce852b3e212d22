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

}  // namespace
}  // namespace engine::test
