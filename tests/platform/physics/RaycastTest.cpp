/*
 * Checks ray queries against boxes laid out on the y axis, so that each expected distance can be
 * worked out by hand from the ray's start height. The queries run directly after the scene is
 * built or changed, mostly without a simulation step, and so also check that pending changes reach
 * the next query. Results are expected nearest first, with reach, triggers, compound bodies and
 * degenerate rays as the special cases.
 */
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

class Raycasts : public PhysicsTest {
 protected:
  // The box is half a unit thick and centred on its object, so the centre goes a quarter unit
  // below the wanted surface: top 3 gives y 2.75.
  GameObject* Platform(const std::string& name, float top) {
    GameObject* p = Object(name, {0, top - 0.25f, 0});
    Box(p, {4, 0.5f, 4});
    return p;
  }
};

TEST_F(Raycasts, DownwardRayThroughTwoPlatformsReturnsBothNearestFirst) {
  GameObject* low = Platform("Low", 0);
  GameObject* high = Platform("High", 3);
  const auto hits = physics().RaycastAll({0.5f, 10, 0.5f}, Vector3::Down(), 20);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, high);
  // From y 10 down to the top at 3 is 7, and to the lower top at 0 is 10.
  EXPECT_NEAR(hits[0].distance, 7.0f, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, 3.0f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(hits[1].gameObject, low);
  EXPECT_NEAR(hits[1].distance, 10.0f, 1e-3f);
  // A reach of 6 ends at y 4, one unit short of the higher platform.
  EXPECT_TRUE(physics().RaycastAll({0.5f, 10, 0.5f}, Vector3::Down(), 6).empty());
}

TEST_F(Raycasts, TriggersCountOnlyWhenAsked) {
  Platform("Ground", 0);
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {1, 1, 1}, true);
  EXPECT_EQ(physics().RaycastAll({0, 5, 0}, Vector3::Down(), 10, true).size(), 2u);
  const auto solid = physics().RaycastAll({0, 5, 0}, Vector3::Down(), 10, false);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0].gameObject->name(), "Ground");
}

TEST_F(Raycasts, EachColliderOfACompoundBodyIsOneHit) {
  GameObject* stack = Object("Stack", {0, 0, 0});
  auto* body = stack->AddComponent<RigidBody>();
  body->SetIsKinematic(true);
  Box(Object("A", {0, 0.5f, 0}, &stack->transform()), {1, 1, 1});
  Box(Object("B", {0, 2.5f, 0}, &stack->transform()), {1, 1, 1});
  const auto hits = physics().RaycastAll({0, 10, 0}, Vector3::Down(), 20);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "B");
  EXPECT_EQ(hits[1].gameObject->name(), "A");
  // Both boxes hang on child objects, yet the hit names the body of the parent while gameObject
  // stays the child.
  EXPECT_EQ(hits[0].rigidbody, body);
}

// A resting character sinks into its floor by a hair: the ray from its feet starts inside.
TEST_F(Raycasts, ShortRayFromFeetFindsThePlatformStoodOn) {
  Platform("Ground", 0);
  GameObject* player = Object("Player", {0, 0.5f, 0});
  Character(player);
  Steps(60);
  const auto hits = physics().RaycastAll(player->transform().position(), Vector3::Down(), 0.1f);
  bool ground = false;
  // Looks through the whole list, because the ray may report more than the ground and no order is
  // assumed here.
  for (const RaycastHit& h : hits) ground = ground || h.gameObject->name() == "Ground";
  EXPECT_TRUE(ground);
}

TEST_F(Raycasts, DestroyedAndMovedObjectsAreSeenByTheVeryNextQuery) {
  GameObject* a = Platform("A", 0);
  GameObject* b = Platform("B", -2);
  Steps(1);
  world.Destroy(a);
  auto hits = physics().RaycastAll({0, 5, 0}, Vector3::Down(), 20);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, b);
  b->transform().SetPosition({50, 0, 0});
  // B is 4 wide and now spans x 48 to 52, far from the ray at x 0.
  EXPECT_TRUE(physics().RaycastAll({0, 5, 0}, Vector3::Down(), 20).empty());
  GameObject* c = Platform("C", 1);  // created after the last step, before any other
  hits = physics().RaycastAll({0, 5, 0}, Vector3::Down(), 20);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, c);
}

// Back-to-back queries with nothing moved between them look at nothing again; a move of an
// ancestor between them is seen by the second, as is one of the collider's own object.
TEST_F(Raycasts, QueriesInARowSeeEveryMoveBetweenThem) {
  GameObject* shelf = Object("Shelf", {0, 0, 0});
  GameObject* board = Platform("Board", 1);
  board->transform().SetParent(&shelf->transform(), true);
  auto boardAt = [&](float x) {
    const auto hits = physics().RaycastAll({x, 5, 0}, Vector3::Down(), 20);
    return hits.size() == 1 && hits[0].gameObject == board;
  };
  EXPECT_TRUE(boardAt(0));
  EXPECT_TRUE(boardAt(0));
  shelf->transform().SetPosition({30, 0, 0});
  EXPECT_FALSE(boardAt(0));
  EXPECT_TRUE(boardAt(30));
  // With the shelf at x 30, a local x of -30 puts the board back at world x 0.
  board->transform().SetLocalPosition({-30, 0.75f, 0});
  EXPECT_TRUE(boardAt(0));
  EXPECT_FALSE(boardAt(30));
}

TEST_F(Raycasts, ClosestHitAndDegenerateRays) {
  Platform("Low", 0);
  GameObject* high = Platform("High", 3);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -2, 0}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.gameObject, high);
  // A zero direction gives no hit, neither an error nor a stale result reported as true.
  EXPECT_FALSE(physics().Raycast({0, 10, 0}, {}, hit));
  EXPECT_FALSE(physics().Raycast({0, 10, 0}, Vector3::Up(), hit));
  EXPECT_TRUE(physics().RaycastAll({0, 10, 0}, Vector3::Down(), 0).empty());
}

}  // namespace
}  // namespace engine::test
