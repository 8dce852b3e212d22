/*
 * Drives navigation agents through small scenes built in code and checks where they end up, how
 * they got there and how much planning it cost. A typical test adds floors and boxes, builds the
 * surface's data, adds an agent, sets a destination and steps the world in fixed frames, with a
 * predicate sampling positions after each one. Distances are mostly taken in the ground plane,
 * while the service's pathRequests and placements counters show work that positions cannot, such
 * as a needless second plan. Counters are compared with a snapshot taken earlier in the same test,
 * so their absolute values do not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavigationTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"

using namespace engine;
using namespace engine::test;

namespace {

// Looks straight down on an axis-aligned box and ignores height. The comparisons are strict, so a
// point exactly on the edge counts as outside. It tests the agent's centre, not its radius.
bool InsideFootprint(Vector3 p, Vector3 footCenter, Vector3 size) {
  return std::fabs(p.x - footCenter.x) < size.x * 0.5f && std::fabs(p.z - footCenter.z) < size.z * 0.5f;
}

// A 20 x 20 floor with a wall across x = 0 that leaves a gap at its far end (z > 6).
struct WalledFloor : NavigationTestScene {
  // The wall covers z = -2 ± 8, that is -10 to 6, so it is flush with the floor's edge at -10 and
  // the only way round is the strip from 6 to 10.
  const Vector3 wallFoot{0, 0, -2};
  const Vector3 wallSize{1, 2, 16};
  WalledFloor() {
    AddFloor({0, 0, 0}, 20, 20);
    AddBox(wallFoot, wallSize);
    surface->BuildNavMesh();
  }
};

}  // namespace

TEST(NavigationAgent, ReachesADestinationAroundAnObstacle) {
  WalledFloor scene;
  NavigationAgent* agent = scene.AddAgent({-5, 0, -5});
  agent->SetDestination({5, 0, -5});
  bool touchedWall = false;
  bool arrived = scene.RunUntil(20.0f, [&] {
    // Sampled after each frame and accumulated with |=, so a single frame inside the wall fails
    // the test even if the agent comes out again and arrives.
    touchedWall |= InsideFootprint(agent->transform().position(), scene.wallFoot, scene.wallSize);
    return Flat(agent->transform().position(), {5, 0, -5}) < 0.1f;
  });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(touchedWall);
  EXPECT_EQ(agent->pathStatus(), NavigationPathStatus::Complete);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);
}

TEST(NavigationAgent, StoppedAgentStaysAndResumesOnTheSamePath) {
  WalledFloor scene;
  NavigationAgent* agent = scene.AddAgent({-5, 0, -5});
  agent->SetDestination({5, 0, -5});
  scene.Run(1.0f);
  // Taken after a second of walking, so the plan for the first SetDestination is already counted.
  // The check at the end then proves that neither the repeated destinations nor the resume planned
  // again.
  const uint64_t requests = scene.service().stats().pathRequests;
  agent->SetIsStopped(true);
  // One frame passes after the stop before the reference position is read, so the loop below can
  // demand exact equality instead of a tolerance.
  scene.world.Frame(FRAME);
  const Vector3 held = agent->transform().position();
  const float remaining = agent->remainingDistance();
  for (int i = 0; i < 60; ++i) {
    agent->SetDestination({5, 0, -5});  // the game keeps steering a standing agent
    scene.world.Frame(FRAME);
    // ASSERT ends the test at the first drift, where EXPECT could report the same fault up to 60
    // times.
    ASSERT_EQ(agent->transform().position(), held);
  }
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), remaining, 1e-3f);
  EXPECT_EQ(agent->velocity(), Vector3{});

  agent->SetIsStopped(false);
  EXPECT_TRUE(scene.RunUntil(20.0f, [&] { return Flat(agent->transform().position(), {5, 0, -5}) < 0.1f; }));
  EXPECT_EQ(scene.service().stats().pathRequests, requests);
}

TEST(NavigationAgent, WarpMovesAtOnceAndKeepsTheDestination) {
  WalledFloor scene;
  NavigationAgent* agent = scene.AddAgent({-5, 0, -5});
  agent->SetDestination({5, 0, -5});
  scene.Run(0.5f);
  // The target lies on the far side of the wall. From there the destination is about 5.1 units
  // away, or 1.7 seconds at speed 3, so the three-second limit below is met only if the agent
  // heads on from its new place. The destination is deliberately not set again.
  EXPECT_TRUE(agent->Warp({4, 0, 0}));
  EXPECT_LT(Flat(agent->transform().position(), {4, 0, 0}), 1e-3f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(scene.RunUntil(3.0f, [&] { return Flat(agent->transform().position(), {5, 0, -5}) < 0.1f; }));
}

TEST(NavigationAgent, WarpOntoAnObstacleLandsBesideIt) {
  WalledFloor scene;
  NavigationAgent* agent = scene.AddAgent({-5, 0, -5});
  EXPECT_TRUE(agent->Warp({0, 0, -2}));
  EXPECT_FALSE(InsideFootprint(agent->transform().position(), scene.wallFoot, scene.wallSize));
  // The nearest clear point is half the wall's width plus the agent radius away, 0.5 + 0.3 = 0.8.
  // The bound of 1.2 leaves some room for the coarseness of the data but rules out a far-off
  // landing.
  EXPECT_LT(Flat(agent->transform().position(), {0, 0, -2}), 1.2f);
}

TEST(NavigationAgent, RoutesAroundAnObstacleAddedByARebuild) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-6, 0, 0});
  agent->SetDestination({6, 0, 0});
  scene.Run(0.5f);
  // The shelf covers x from 0.5 to 1.5 and z from -4 to 4, right across the agent's straight line.
  // After half a second at speed 3 the agent has come no further than about x = -4.5, so the
  // rebuild has no reason to move it.
  const Vector3 shelfFoot{1, 0, 0}, shelfSize{1, 2, 8};
  scene.AddBox(shelfFoot, shelfSize);
  const Vector3 before = agent->transform().position();
  scene.surface->UpdateNavMesh();
  EXPECT_LT(Flat(agent->transform().position(), before), 0.05f);  // keeps its place
  EXPECT_TRUE(agent->isOnNavMesh());
  bool touchedShelf = false;
  bool arrived = scene.RunUntil(20.0f, [&] {
    touchedShelf |= InsideFootprint(agent->transform().position(), shelfFoot, shelfSize);
    return Flat(agent->transform().position(), {6, 0, 0}) < 0.1f;
  });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(touchedShelf);
}

TEST(NavigationAgent, AgentInsideANewObstacleIsPutBesideIt) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({0, 0, 0});
  // The box is centred on the agent and reaches 1 unit to each side. No frame runs between the
  // update and the checks, so the agent must already be out of the box without the world being
  // stepped.
  scene.AddBox({0, 0, 0}, {2, 2, 2});
  scene.surface->UpdateNavMesh();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(InsideFootprint(agent->transform().position(), {0, 0, 0}, {2, 2, 2}));
}

TEST(NavigationAgent, OnSurfaceTestIsFalseWhenDisabledUnplacedOrOffTheData) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  // The agent is added before the build on purpose: it has to wait without data and then be picked
  // up by BuildNavMesh without a further call on the agent.
  NavigationAgent* agent = scene.AddAgent({0, 0, 0});
  EXPECT_FALSE(agent->isOnNavMesh()) << "no data yet";
  scene.surface->BuildNavMesh();
  EXPECT_TRUE(agent->isOnNavMesh()) << "placed by the build";
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh()) << "disabled";
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  agent->gameObject().SetActive(false);
  EXPECT_FALSE(agent->isOnNavMesh()) << "inactive object";
  agent->gameObject().SetActive(true);
  // This is the scene's one floor, so the update that follows has nothing walkable left and the
  // surface ends up without data.
  scene.root->GetComponentInChildren<NavigationFloor>()->gameObject().SetActive(false);
  scene.surface->UpdateNavMesh();
  EXPECT_FALSE(agent->isOnNavMesh()) << "the data is gone";
  // Steps six frames with an active agent and no data, which must do no harm, before a destination
  // is refused.
  scene.Run(0.1f);
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
}

TEST(NavigationAgent, StartingOffTheSurfaceJoinsAtTheNearestPoint) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({30, 3, 0});
  EXPECT_TRUE(agent->isOnNavMesh());
  Vector3 p = agent->transform().position();
  // The floor ends at x = 5 and its data stops one agent radius short, at 4.7. The tolerance of
  // 0.25 keeps the accepted range, 4.45 to 4.95, within the floor.
  EXPECT_NEAR(p.x, 5.0f - 0.3f, 0.25f);
  EXPECT_NEAR(p.z, 0.0f, 0.25f);
  EXPECT_NEAR(p.y, 0.0f, 0.15f);
}

TEST(NavigationAgent, DestinationOffTheSurfaceLeadsToItsNearestPoint) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-3, 0, 0});
  agent->SetDestination({0, 0, 40});
  // The predicate first runs after a frame, so the rest before setting out does not count as
  // arrival. Standing still while still holding a path is how the end of the walk is recognised,
  // since the destination itself at z = 40 is never reached.
  EXPECT_TRUE(scene.RunUntil(10.0f, [&] { return agent->velocity() == Vector3{} && agent->hasPath(); }));
  Vector3 p = agent->transform().position();
  EXPECT_NEAR(p.z, 5.0f - 0.3f, 0.25f);
  EXPECT_NEAR(p.x, 0.0f, 0.25f);
}

TEST(NavigationAgent, UnreachableDestinationMakesItStandAsNearAsItCan) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  scene.AddFloor({20, 0, 0}, 6, 6);  // an island with no way onto it
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-3, 0, 0});
  // The call succeeds although no route exists, because the island has data of its own to plan
  // toward. That the route falls short shows in pathStatus instead.
  ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
  // The walk from x = -3 to 4.7 takes about 2.6 seconds at speed 3. The rest of the time lets the
  // agent settle, since its position and rotation are compared exactly afterwards.
  scene.Run(6.0f);
  const Vector3 p = agent->transform().position();
  const Quaternion facing = agent->transform().rotation();
  EXPECT_NEAR(p.x, 5.0f - 0.3f, 0.25f);
  EXPECT_NEAR(p.z, 0.0f, 0.25f);
  EXPECT_EQ(agent->pathStatus(), NavigationPathStatus::Partial);
  scene.Run(2.0f);
  EXPECT_EQ(agent->transform().position(), p);
  EXPECT_EQ(agent->transform().rotation(), facing) << "it must not spin on the spot";
}

TEST(NavigationAgent, SpeedChangesTakeEffectInTheSameFrame) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 40, 10);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-18, 0, 0}, 2.0f);
  agent->SetDestination({18, 0, 0});
  scene.Run(1.0f);
  // One step up from 2 and one step down. Distance over a single frame is measured, so an agent
  // that eased into its new speed would miss the 5 percent margin: at speed 4 the step must be
  // within 3.8 to 4.2 units per second. The destination is far enough off that arrival plays no
  // part.
  for (float speed : {4.0f, 1.0f}) {
    agent->SetSpeed(speed);
    const Vector3 before = agent->transform().position();
    scene.world.Frame(FRAME);
    EXPECT_NEAR(Flat(agent->transform().position(), before) / FRAME, speed, speed * 0.05f) << speed;
  }
}

TEST(NavigationAgent, SettingTheSameDestinationEveryFrameCostsNothing) {
  WalledFloor scene;
  NavigationAgent* agent = scene.AddAgent({-5, 0, -5});
  // Read before the first SetDestination, so the one plan that is really needed appears as the + 1
  // below.
  const uint64_t before = scene.service().stats().pathRequests;
  for (int i = 0; i < 120; ++i) {
    agent->SetDestination({5, 0, -5});
    scene.world.Frame(FRAME);
  }
  EXPECT_EQ(scene.service().stats().pathRequests, before + 1);
  agent->SetDestination({5, 0, 5});
  // No frame has run since the new destination was set, so the request must be counted within the
  // call itself.
  EXPECT_EQ(scene.service().stats().pathRequests, before + 2);
}

TEST(NavigationAgent, TurnsTowardItsMotionAtItsAngularSpeed) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-6, 0, 0});
  agent->SetAngularSpeed(90.0f);
  agent->SetDestination({6, 0, 0});  // facing +z, walking +x: a quarter turn
  scene.Run(0.5f);
  const float yaw = agent->transform().eulerAngles().y;
  EXPECT_GT(yaw, 20.0f);
  // Half a second at 90 degrees per second allows 45 degrees at most, and the 0.01 absorbs
  // rounding. The lower bound above proves that the turn has begun.
  EXPECT_LE(yaw, 90.0f * 0.5f + 0.01f);
  scene.Run(1.0f);
  // After 1.5 seconds the speed would allow 135 degrees, so a yaw of 90 shows that the turn stops
  // at the direction of motion. The 12-unit walk takes about 4 seconds, so the agent is still
  // moving here.
  EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 0.5f);
}

TEST(NavigationAgent, ObjectMovedByOtherCodeTakesTheAgentAlong) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({0, 0, 0});
  agent->SetDestination({5, 0, 5});
  // Stopped, so that any movement seen below comes from the SetPosition calls and not from the
  // agent's own walking.
  agent->SetIsStopped(true);
  const NavigationStats before = scene.service().stats();
  for (int i = 1; i <= 30; ++i) {  // a tween sliding the standing person along
    agent->transform().SetPosition({i * 0.02f, 0, 0});
    scene.world.Frame(FRAME);
  }
  EXPECT_NEAR(agent->transform().position().x, 0.6f, 1e-3f);
  // Slid along its path: neither placed anew nor planned again.
  EXPECT_EQ(scene.service().stats().placements, before.placements);
  EXPECT_EQ(scene.service().stats().pathRequests, before.pathRequests);
  agent->transform().SetPosition({-7, 0, 7});  // a teleport
  scene.world.Frame(FRAME);
  EXPECT_LT(Flat(agent->transform().position(), {-7, 0, 7}), 1e-3f);
  EXPECT_TRUE(agent->isOnNavMesh());
  // A small slide of 0.02 per frame is followed without a new placement, while the jump across the
  // floor costs exactly one.
  EXPECT_EQ(scene.service().stats().placements, before.placements + 1);
}

TEST(NavigationAgent, DisabledAgentWarpedThenEnabledJoinsAtTheNewPlace) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-5, 0, 0});
  agent->SetDestination({5, 0, 0});
  agent->SetEnabled(false);
  // False means that the agent did not join the data, not that nothing happened: the transform is
  // moved all the same, as the next line checks.
  EXPECT_FALSE(agent->Warp({-5, 0, 6}));
  EXPECT_EQ(agent->transform().position(), (Vector3{-5, 0, 6}));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  // The destination was set before the agent was disabled and is not repeated, so arriving proves
  // that it outlived both the switch-off and the warp.
  EXPECT_TRUE(scene.RunUntil(10.0f, [&] { return Flat(agent->transform().position(), {5, 0, 0}) < 0.1f; }));
}

TEST(NavigationAgent, PeopleMovedWithTheStoreWalkOnTheMovedData) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({-5, 0, 0});
  agent->SetDestination({5, 0, 0});
  scene.Run(0.5f);
  // The store jumps: agents off, the store moved, each person warped by the same offset.
  const Vector3 delta{0, 0, 200};
  const Vector3 before = agent->transform().position();
  const NavigationStats stats = scene.service().stats();
  agent->SetEnabled(false);
  scene.root->transform().SetPosition(delta);
  // Agents are not children of the surface object, so moving the root does not carry them along.
  // They need their own warp by the same offset.
  agent->Warp(agent->transform().position() + delta);
  agent->SetEnabled(true);
  // The destination shifts by the same offset too. Relative to the data it is unchanged, which is
  // why the path request count must not rise.
  agent->SetDestination(Vector3{5, 0, 0} + delta);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(Vector3::Distance(agent->transform().position(), before + delta), 1e-3f);
  scene.world.Frame(FRAME);
  // Everything moved together: the agent keeps its place and path, nothing is looked up again.
  EXPECT_EQ(scene.service().stats().placements, stats.placements);
  EXPECT_EQ(scene.service().stats().pathRequests, stats.pathRequests);
  agent->SetDestination(Vector3{-5, 0, 0} + delta);
  scene.Run(0.5f);
  // And back with the agent left on, as the store comes home: warped where it stands on the data.
  const NavigationStats out = scene.service().stats();
  const Vector3 there = agent->transform().position();
  scene.root->transform().SetPosition({});
  EXPECT_TRUE(agent->Warp(agent->transform().position() - delta));
  agent->SetDestination({-5, 0, 0});
  scene.world.Frame(FRAME);
  EXPECT_EQ(scene.service().stats().placements, out.placements);
  EXPECT_EQ(scene.service().stats().pathRequests, out.pathRequests);
  // One frame has run since the warp, and walking at speed 3 covers 0.05 in it, so the bound is
  // wider than the 1e-3 used for the outward jump.
  EXPECT_LT(Vector3::Distance(agent->transform().position(), there - delta), 0.1f);
  EXPECT_TRUE(scene.RunUntil(10.0f, [&] { return Flat(agent->transform().position(), {-5, 0, 0}) < 0.1f; }));
  // A destination that did not move with the store is planned anew.
  agent->SetDestination(Vector3{5, 0, 0} + delta);
  EXPECT_EQ(scene.service().stats().pathRequests, out.pathRequests + 1);
}

TEST(NavigationAgent, AgentSwitchedOffForAFrameLeavesItsPlaceToOthers) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 4);
  scene.surface->BuildNavMesh();
  NavigationAgent* standing = scene.AddAgent({0, 0, 0});
  NavigationAgent* walker = scene.AddAgent({-6, 0, 0});
  scene.Run(0.2f);
  standing->SetEnabled(false);
  scene.world.Frame(FRAME);
  standing->SetEnabled(true);  // placed anew, a frame later: on the walker's line again
  // Enabled and disabled again with no frame between, so a place taken by the first call has to be
  // given up by the second before the walker sets out.
  standing->SetEnabled(false);
  walker->SetDestination({6, 0, 0});
  float nearestZ = 0.0f;
  EXPECT_TRUE(scene.RunUntil(10.0f, [&] {
    // Keeps the largest sideways distance from the line z = 0 over the whole walk, so even a brief
    // swerve shows.
    nearestZ = std::max(nearestZ, std::fabs(walker->transform().position().z));
    return Flat(walker->transform().position(), {6, 0, 0}) < 0.1f;
  }));
  // Nothing stood in its way: it walked the straight line through where the other had stood.
  EXPECT_LT(nearestZ, 0.05f);
}

TEST(NavigationAgent, AgentsAvoidEachOther) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 6);
  scene.surface->BuildNavMesh();
  NavigationAgent* a = scene.AddAgent({-6, 0, 0});
  NavigationAgent* b = scene.AddAgent({6, 0, 0});
  a->SetDestination({6, 0, 0});
  b->SetDestination({-6, 0, 0});
  // Starts above the 12 units between the agents, so the first sample replaces it. The two meet
  // head-on, and with radii of 0.3 they touch at 0.6; the bound of 0.5 tolerates a slight overlap
  // but not a pass through.
  float closest = 100.0f;
  bool arrived = scene.RunUntil(15.0f, [&] {
    closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    return Flat(a->transform().position(), {6, 0, 0}) < 0.1f && Flat(b->transform().position(), {-6, 0, 0}) < 0.1f;
  });
  EXPECT_TRUE(arrived);
  EXPECT_GT(closest, 0.5f) << "two agents of radius 0.3 passed through each other";
}

TEST(NavigationAgent, DestroyedAgentLeavesTheCrowd) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.surface->BuildNavMesh();
  NavigationAgent* a = scene.AddAgent({-5, 0, 0});
  NavigationAgent* b = scene.AddAgent({5, 0, 0});
  a->SetDestination({5, 0, 0});
  b->SetDestination({-5, 0, 0});
  scene.Run(0.5f);
  // After half a second each agent has covered at most about 1.5 units, so they are still apart
  // and on course for each other. From here on a must not be used.
  scene.world.Destroy(&a->gameObject());
  scene.Run(0.5f);
  EXPECT_TRUE(b->isOnNavMesh());
  EXPECT_TRUE(scene.RunUntil(10.0f, [&] { return Flat(b->transform().position(), {-5, 0, 0}) < 0.1f; }));
}

TEST(NavigationAgent, CarriesItsRigidBodyKinematicOrDynamic) {
  for (bool kinematic : {true, false}) {
    NavigationTestScene scene;
    GameObject* floor = scene.AddFloor({0, 0, 0}, 20, 20);
    // Gives a dynamic body something solid to stand on. The size equals that of the
    // NavigationFloor, so the walkable area stays the same when the collider supplies the shape.
    floor->AddComponent<BoxCollider>()->SetSize({20, 0.2f, 20});
    scene.surface->BuildNavMesh();
    NavigationAgent* agent = scene.AddAgent({-5, 0, 0});
    auto* capsule = agent->gameObject().AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    // The agent's transform is at its feet, so the capsule is raised by 1 to stand on the floor
    // instead of being sunk halfway into it.
    capsule->SetCenter({0, 1, 0});
    auto* body = agent->gameObject().AddComponent<RigidBody>();
    body->SetIsKinematic(kinematic);
    body->SetFreezeRotation(true);
    agent->SetDestination({5, 0, 3});
    EXPECT_TRUE(scene.RunUntil(10.0f, [&] { return Flat(agent->transform().position(), {5, 0, 3}) < 0.1f; }))
        << (kinematic ? "kinematic" : "dynamic");
    // An extra second after arrival tells a body that has come to rest from one that only passed
    // the destination and slides on.
    scene.Run(1.0f);
    EXPECT_LT(Flat(body->position(), {5, 0, 3}), 0.1f) << (kinematic ? "kinematic" : "dynamic");
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f);
  }
}
