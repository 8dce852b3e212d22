/*
 * Steps a physics world and compares body poses and velocities with values worked out by hand at
 * 0.02 s a step, so 50 steps make one second. Data flows both ways: dynamic bodies write their
 * pose to the transform, while moves made by code, parent changes and scale changes must flow back
 * into the simulation. Several cases therefore change the hierarchy between two runs of steps and
 * look at where things come to rest.
 */
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using RigidBodies = PhysicsTest;

TEST_F(RigidBodies, DynamicBodyFallsAndWritesItsPoseToTheTransform) {
  GameObject* ball = Object("Ball", {0, 10, 0});
  Sphere(ball, 0.5f);
  ball->AddComponent<RigidBody>();
  Steps(50);  // 1 s of free fall: about 4.9 units
  // The exact fall is 9.81 / 2, about 4.9. Stepping velocity before position gives 9.81 * 0.02 *
  // 0.02 * (1 + ... + 50), about 5.0, hence the wide tolerance.
  EXPECT_NEAR(ball->transform().position().y, 10.0f - 4.9f, 0.15f);
  EXPECT_NEAR(ball->GetComponent<RigidBody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(RigidBodies, BodyKeptStillByZeroVelocityStaysPut) {
  Floor();
  GameObject* character = Object("Character", {2, 0, 3});
  Character(character);
  character->AddComponent<DriveVelocity>(Vector3{});
  Steps(20);
  // The first steps let the character settle on the floor; drift is then measured from here over
  // ten seconds, so a slow creep shows up.
  const Vector3 settled = character->transform().position();
  Steps(500);
  EXPECT_NEAR(Vector3::Distance(character->transform().position(), settled), 0.0f, 1e-3f);
  EXPECT_NEAR(settled.x, 2.0f, 1e-3f);
  EXPECT_NEAR(settled.z, 3.0f, 1e-3f);
  EXPECT_NEAR(settled.y, 0.0f, 0.05f);
}

TEST_F(RigidBodies, GravitySwitchAndFrozenAxesHoldTheBody) {
  GameObject* a = Object("NoGravity", {0, 5, 0});
  Sphere(a, 0.5f);
  a->AddComponent<RigidBody>()->SetUseGravity(false);
  GameObject* b = Object("FrozenY", {3, 5, 0});
  Sphere(b, 0.5f);
  auto* frozen = b->AddComponent<RigidBody>();
  frozen->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  frozen->SetVelocity({1, 7, 0});
  frozen->SetAngularVelocity({0, 3, 0});
  Steps(50);
  EXPECT_FLOAT_EQ(a->transform().position().y, 5.0f);
  EXPECT_FLOAT_EQ(b->transform().position().y, 5.0f);
  // Only y and the rotation are frozen: x still moves at 1 unit/s for one second, from 3 to 4,
  // while the upward 7 has no effect.
  EXPECT_NEAR(b->transform().position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(b->transform().rotation(), Quaternion::Identity()), 0.0f, 1e-3f);
}

TEST_F(RigidBodies, VelocityChangesIgnoreMassAndImpulsesDoNot) {
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // speed after one push of 10
  };
  // An impulse of 10 on mass 5 gives 2. A force acts for one step and is divided by mass, 10 *
  // 0.02 / 2 = 0.1; an acceleration skips the mass, 10 * 0.02 = 0.2.
  const Case cases[] = {{ForceMode::VelocityChange, 1, 10},    {ForceMode::VelocityChange, 50, 10},
                        {ForceMode::Impulse, 1, 10},           {ForceMode::Impulse, 5, 2},
                        {ForceMode::Force, 2, 10 * 0.02f / 2}, {ForceMode::Acceleration, 7, 10 * 0.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* o = Object("Piece", {0, 0, 0});
    Box(o, {1, 1, 1});
    auto* body = FloatingBody(o);
    body->SetMass(c.mass);
    body->AddForce({10, 0, 0}, c.mode);
    // The new speed must be readable straight after the push, and the step that follows must not
    // add the push a second time.
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
    // The next case puts its piece at the same spot, so this one has to go or the two would
    // overlap.
    world.Destroy(o);
  }
}

TEST_F(RigidBodies, AngularVelocityChangeSpinsThePiece) {
  GameObject* piece = Object("Piece", {});
  Box(piece, {1, 1, 1});
  auto* body = piece->AddComponent<RigidBody>();
  body->SetUseGravity(false);
  // Drag would slow the spin and leave the piece short of the half turn.
  body->SetAngularDrag(0);
  body->AddTorque({0, 3.14159265f, 0}, ForceMode::VelocityChange);
  Steps(50);  // half a turn in one second
  EXPECT_NEAR(piece->transform().eulerAngles().y, 180.0f, 1.0f);
}

TEST_F(RigidBodies, TransformMovedByCodeTeleportsDynamicBodyAndKeepsItsVelocity) {
  GameObject* o = Object("Body", {});
  Sphere(o, 0.5f);
  auto* body = FloatingBody(o);
  body->SetVelocity({1, 0, 0});
  Steps(10);
  o->transform().SetPosition({20, 3, 0});
  Steps(1);
  // One step at the kept speed of 1 adds 0.02 to the new x of 20; going on from the old pose would
  // give about 0.2.
  EXPECT_NEAR(o->transform().position().x, 20.02f, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidBodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Floor();
  GameObject* pusher = Object("Pusher", {-2, 0.5f, 0});
  Box(pusher, {1, 1, 1});
  auto* kinematic = pusher->AddComponent<RigidBody>();
  kinematic->SetIsKinematic(true);
  GameObject* crate = Object("Crate", {0, 0.5f, 0});
  Box(crate, {1, 1, 1});
  crate->AddComponent<RigidBody>();
  for (int i = 0; i < 50; ++i) {
    pusher->transform().Translate({0.04f, 0, 0});  // 2 units/s
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-4f);  // never moved by the simulation
  EXPECT_NEAR(kinematic->velocity().x, 2.0f, 0.01f);
  // The pusher ends at x 0 with its front face at 0.5, so a crate half a unit deep has its centre
  // near 1.0 or beyond. The bound leaves a little slack for contact.
  EXPECT_GT(crate->transform().position().x, 0.9f);
}

TEST_F(RigidBodies, BodyOnParentMovesCollidersOfItsChildrenAsOneShape) {
  Floor();
  GameObject* cart = Object("Cart", {0, 3, 0});
  // The two boxes sit at different heights, so a cart free to rotate would tip over on landing and
  // spoil the expected heights.
  cart->AddComponent<RigidBody>()->SetFreezeRotation(true);
  GameObject* left = Object("Left", {-1, 3, 0}, &cart->transform());
  Box(left, {0.5f, 0.5f, 0.5f});
  GameObject* right = Object("Right", {1, 2.5f, 0}, &cart->transform());
  Box(right, {0.5f, 0.5f, 0.5f});
  Steps(100);
  // The lower part lands on the floor and holds the higher part up.
  EXPECT_NEAR(right->transform().position().y, 0.25f, 0.05f);
  // Left started half a unit above Right and keeps that offset: 0.25 + 0.5 = 0.75.
  EXPECT_NEAR(left->transform().position().y, 0.75f, 0.05f);
  EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), cart->GetComponent<RigidBody>());
}

TEST_F(RigidBodies, ColliderJoinsABodyWhenAParentHigherUpIsReparented) {
  // Only the holder changes parents: the lid below it must find the crate's body all the same,
  // and an unrelated re-parent afterwards must not pull it away again.
  Floor();
  GameObject* crate = Object("Crate", {0, 3, 0});
  Box(crate, {1, 1, 1});
  crate->AddComponent<RigidBody>()->SetFreezeRotation(true);
  GameObject* holder = Object("Holder", {0, 5, 0});
  GameObject* lid = Object("Lid", {0, 5, 0}, &holder->transform());
  Box(lid, {1, 1, 1});
  GameObject* loose = Object("Loose", {5, 0.5f, 5});
  Steps(5);
  holder->transform().SetParent(&crate->transform(), true);
  Steps(2);
  loose->transform().SetParent(&holder->transform(), true);
  Steps(100);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  // The lid is the topmost thing under the ray, so it is hit before the crate.
  EXPECT_EQ(hit.collider, lid->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, crate->GetComponent<RigidBody>());
  // The crate landed carrying the lid, about two units above it.
  EXPECT_LT(crate->transform().position().y, 0.7f);
  // The crate rests at 0.5 and the lid two units higher, at 2.5. A lid that had not joined the
  // body would not have come down with it.
  EXPECT_LT(lid->transform().position().y, 2.8f);
}

TEST_F(RigidBodies, SwitchingKinematicOffLetsTheBodyFall) {
  GameObject* worker = Object("Worker", {0, 5, 0});
  Character(worker);
  auto* body = worker->GetComponent<RigidBody>();
  body->SetIsKinematic(true);
  Steps(20);
  EXPECT_FLOAT_EQ(worker->transform().position().y, 5.0f);
  body->SetIsKinematic(false);
  Steps(20);
  // In 0.4 s the body falls about 0.8, to roughly 4.2, well below the bound.
  EXPECT_LT(worker->transform().position().y, 4.5f);
}

TEST_F(RigidBodies, ColliderSizeFollowsLossyScale) {
  Floor();
  GameObject* parent = Object("Parent", {0, 3, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* crate = Object("Crate", {0, 3, 0}, &parent->transform());
  Box(crate, {1, 1, 1});
  crate->AddComponent<RigidBody>();
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);  // a 2-unit box rests on its half height
  parent->transform().SetLocalScale({1, 1, 1});               // the crate is now half as big and drops
  // The parent stays at y 3, so the crate's offset of -2 shrinks to -1 along with its size. It
  // falls from about y 2, and 1.2 s is enough to land.
  Steps(60);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidBodies, RemovedBodyLeavesItsCollidersStatic) {
  GameObject* o = Object("Shelf", {0, 5, 0});
  Box(o, {1, 1, 1});
  auto* body = o->AddComponent<RigidBody>();
  Steps(5);
  world.Destroy(body);
  Steps(5);
  // The height is read after the removal and not before it, since only staying put from then on
  // matters.
  const float y = o->transform().position().y;
  Steps(20);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  EXPECT_EQ(o->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(physics().simulatedBodyCount(), 0u);
}

TEST_F(RigidBodies, SameRunGivesTheSameStateHash) {
  // Each run builds its own world with the same seed, so nothing carries over from the fixture or
  // the first run. The crates are offset sideways as they go up, which makes the pile collide
  // unevenly and gives the hash something to differ in.
  auto run = [](uint64_t seed) {
    World w(seed);
    GameObject* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    for (int i = 0; i < 10; ++i) {
      GameObject* o = w.CreateObject("Crate");
      o->transform().SetPosition({0.3f * i, 1.0f + i, 0.1f * i});
      o->AddComponent<BoxCollider>();
      o->AddComponent<RigidBody>();
    }
    for (int i = 0; i < 120; ++i) w.Frame(Time::kFixedDeltaTime);
    return w.StateHash();
  };
  EXPECT_EQ(run(1), run(1));
}

}  // namespace
}  // namespace engine::test
