/*
 * Checks which contact callbacks physics delivers, to whom and in which step, as bodies move, are
 * placed by code, or leave the simulation. Listeners on chosen objects append a line per call to
 * the fixture's shared log, and a test runs whole steps and compares the log with the exact lines
 * it expects; objects without a listener leave no trace there. Where both sides listen, the order
 * of the two lines is left open. The number of contact pairs is checked separately, since a pair
 * can exist or vanish without any callback.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;
using ::testing::UnorderedElementsAre;

class ContactEvents : public PhysicsTest {
 protected:
  // A small body at x = -3 moving along +x at `speed` through whatever stands at the origin.
  GameObject* Walker(float speed = 5.0f) {
    GameObject* walker = Object("Walker", {-3, 0, 0});
    Sphere(walker, 0.25f);
    FloatingBody(walker);
    // The velocity is set again in every step, so the position is predictable: at the default
    // speed x = -3 + 0.1 * steps.
    walker->AddComponent<DriveVelocity>(Vector3{speed, 0, 0});
    Listen(walker);
    return walker;
  }
};

// The sphere overlaps the zone from x = -0.75 to 0.75, about 15 steps, yet the log must hold just
// one enter per side: staying inside adds no further enters.
TEST_F(ContactEvents, BodyWalkingThroughTriggerGetsOneEnterAndOneExitOnBothSides) {
  GameObject* zone = Object("Zone", {});
  Box(zone, {1, 1, 1}, true);
  Listen(zone);
  Walker();
  Steps(30);  // 0.6 s at 5 units/s: x = 0, in the middle of the zone
  EXPECT_THAT(log, UnorderedElementsAre("Walker TriggerEnter Zone", "Zone TriggerEnter Walker"));
  log.clear();
  Steps(120);  // on to x = 12
  EXPECT_THAT(log, UnorderedElementsAre("Walker TriggerExit Zone", "Zone TriggerExit Walker"));
}

TEST_F(ContactEvents, EnterComesRightAfterTheStepThatFindsTheOverlap) {
  GameObject* zone = Object("Zone", {});
  Box(zone, {1, 1, 1}, true);
  GameObject* walker = Walker();
  // Edges meet when the sphere's centre reaches x = -0.75; it moves 0.1 per step.
  int stepsUntilEnter = 0;
  // The limit ends the loop if no event ever comes; the assertion below then fails on the empty
  // log.
  while (log.empty() && stepsUntilEnter < 100) {
    Steps(1);
    ++stepsUntilEnter;
  }
  ASSERT_EQ(log, (Log{"Walker TriggerEnter Zone"}));
  // Found at the start of the step whose starting pose overlapped, reported after its motion.
  EXPECT_GT(walker->transform().position().x, -0.75f);
  // Step 23 ends at x = -0.7, the first overlapping pose, so step 24 finds it and moves on to -0.6
  // before the call. A report one step later would come at -0.5 and fail here.
  EXPECT_LE(walker->transform().position().x, -0.55f);
}

// None of the three has a RigidBody, so although they overlap, one of them as a trigger, no pair
// may even be formed. Moving one by code does not turn it into a body.
TEST_F(ContactEvents, StaticCollidersNeverTouchEachOther) {
  GameObject* a = Object("A", {});
  Box(a, {1, 1, 1}, true);
  Listen(a);
  GameObject* b = Object("B", {0.2f, 0, 0});
  Box(b, {1, 1, 1});
  Listen(b);
  GameObject* c = Object("C", {0, 0.2f, 0});
  Box(c, {1, 1, 1});
  Listen(c);
  Steps(10);
  c->transform().SetPosition({0.1f, 0.1f, 0});  // moved by code, still static
  Steps(10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(physics().contactPairCount(), 0u);
}

// Events are counted per pair of colliders, not per pair of objects. The second volume spans x =
// -0.2 to 0.8, so at x = 0 the walker is inside both, and the same line appears twice.
TEST_F(ContactEvents, TwoTriggerVolumesOnOneObjectGiveTwoEnters) {
  GameObject* zone = Object("Zone", {});
  Box(zone, {1, 1, 1}, true);
  Box(zone, {1, 1, 1}, true)->SetCenter({0.3f, 0, 0});
  Walker();
  Steps(30);  // inside both by now
  EXPECT_EQ(log, (Log{"Walker TriggerEnter Zone", "Walker TriggerEnter Zone"}));
}

TEST_F(ContactEvents, TriggersOnChildObjectsAlsoReachTheBodyObject) {
  // The body's volume sits on a child object: the body's own object hears its contacts too.
  GameObject* player = Object("Player", {-3, 0, 0});
  // The player has a body but no collider of its own, so its line in the log can only come from
  // the sensor's contact.
  FloatingBody(player);
  player->AddComponent<DriveVelocity>(Vector3{5, 0, 0});
  Listen(player);
  GameObject* sensor = Object("Sensor", {-3, 0, 0}, &player->transform());
  Sphere(sensor, 0.25f, true);
  Listen(sensor);
  GameObject* coin = Object("Coin", {});
  Sphere(coin, 0.25f, true);
  Steps(30);
  EXPECT_THAT(log, UnorderedElementsAre("Sensor TriggerEnter Coin", "Player TriggerEnter Coin"));
}

TEST_F(ContactEvents, StaticTriggerReparentedOntoMovingBodyRidesWithIt) {
  GameObject* player = Object("Player", {-3, 0, 0});
  FloatingBody(player);
  player->AddComponent<DriveVelocity>(Vector3{5, 0, 0});
  Listen(player);
  GameObject* sensor = Object("Sensor", {-3, 0, 2});
  Sphere(sensor, 0.25f, true);
  Listen(sensor);
  GameObject* coin = Object("Coin", {0, 0, 0.5f});
  Sphere(coin, 0.25f, true);
  Steps(1);
  sensor->transform().SetPosition({-3, 0, 0.5f});  // moved by code while still static
  Steps(1);
  ASSERT_TRUE(log.empty());
  // The sensor must keep its world position here. The player stands at x = -2.8 after two steps,
  // so the sensor rides 0.2 behind it and is right on the coin 30 steps later. Read as a local
  // position, the same numbers would leave it near x = -2.8, far from the coin.
  sensor->transform().SetParent(&player->transform(), true);
  Steps(30);  // the player has carried it into the coin
  EXPECT_THAT(log, UnorderedElementsAre("Sensor TriggerEnter Coin", "Player TriggerEnter Coin"));
}

TEST_F(ContactEvents, RoundTriggersOverlapByTheDistanceOfTheirCores) {
  // A kinematic sphere or capsule placed by code against a static trigger at the origin: a
  // sphere, a capsule or a unit box.
  enum Kind { BALL, CAPSULE, BOX };
  // A box uses neither radius nor axis: it is always a unit cube. The axis matters for capsules
  // only.
  struct Round {
    Kind kind;
    float radius;
    int axis = CapsuleCollider::Y;
  };
  struct Case {
    const char* what;
    Round mover, zone;
    Vector3 at;
    bool overlaps;
  };
  const Round ball{BALL, 0.5f}, small{BALL, 0.25f}, upright{CAPSULE, 0.25f}, lying{CAPSULE, 0.25f, CapsuleCollider::X};
  const Round box{BOX, 0};
  // The cases lie just inside or just outside the limit, and some that miss would still overlap by
  // their bounding boxes. A ball of radius 0.25 at (0.7, 0.7) is 0.2 past the box's corner on both
  // axes, 0.283 away, so it misses; at (0.65, 0.65) the distance is 0.212 and it touches.
  const Case cases[] = {
      {"balls just touching", ball, ball, {0.95f, 0, 0}, true},
      {"balls just apart", ball, ball, {1.05f, 0, 0}, false},
      {"capsule side on a ball", upright, small, {0.45f, 0, 0}, true},
      {"capsule end on a ball", upright, small, {0, 1.2f, 0}, true},  // core from 0.45 up
      {"capsule end past a ball's side", upright, small, {0.45f, 1.05f, 0}, false},
      {"crossing capsules", lying, upright, {0, 0, 0.45f}, true},
      {"crossing capsules apart", lying, upright, {0, 0, 0.55f}, false},
      {"lying capsule end on an upright's side", lying, upright, {1.2f, 0.3f, 0}, true},
      {"parallel capsules apart", upright, upright, {0.55f, 0.5f, 0}, false},
      {"ball on a box's face", small, box, {0.7f, 0, 0}, true},
      {"ball off a box's face", small, box, {0.8f, 0, 0}, false},
      {"ball at a box's corner", small, box, {0.65f, 0.65f, 0}, true},
      {"ball past a box's corner", small, box, {0.7f, 0.7f, 0}, false},
      {"capsule along a box's face", upright, box, {0, 0, 0.7f}, true},
      {"capsule end on a box's top", upright, box, {0.3f, 1.45f, 0}, true},
      {"capsule along a box's edge", lying, box, {0, 0.65f, 0.65f}, true},
      {"capsule past a box's edge", lying, box, {0, 0.7f, 0.7f}, false},
  };
  // The casts give every return the same type, which a lambda without a declared return type
  // needs.
  auto add = [&](GameObject* o, const Round& r, bool trigger) {
    if (r.kind == BOX) return static_cast<Collider*>(Box(o, {1, 1, 1}, trigger));
    if (r.kind == BALL) return static_cast<Collider*>(Sphere(o, r.radius, trigger));
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(r.radius);
    // The height includes the round ends, so with radius 0.25 the core segment reaches 0.75 either
    // way from the centre.
    c->SetHeight(2.0f);
    c->SetDirection(r.axis);
    c->SetIsTrigger(trigger);
    return static_cast<Collider*>(c);
  };
  for (const Case& c : cases) {
    GameObject* zone = Object("Zone", {});
    add(zone, c.zone, true);
    GameObject* mover = Object("Mover", {20, 0, 0});
    add(mover, c.mover, false);
    // Two colliders without a body never pair up, so the mover needs one; being kinematic, it
    // stays where the code puts it.
    mover->AddComponent<RigidBody>()->SetIsKinematic(true);
    Steps(1);
    mover->transform().SetPosition(c.at);
    Steps(1);
    EXPECT_EQ(physics().contactPairCount(), c.overlaps ? 1u : 0u) << c.what;
    world.Destroy(zone);
    world.Destroy(mover);
    // A step without either object lets their pair go, so the next case counts from zero.
    Steps(1);
  }
}

TEST_F(ContactEvents, StaticTriggerMovedOntoBodyByCodeEntersOnNextStep) {
  GameObject* body = Object("Body", {5, 0, 0});
  Sphere(body, 0.25f);
  FloatingBody(body);
  GameObject* zone = Object("Zone", {});
  Box(zone, {1, 1, 1}, true);
  Listen(zone);
  Steps(5);
  ASSERT_TRUE(log.empty());
  zone->transform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Log{"Zone TriggerEnter Body"}));
}

TEST_F(ContactEvents, KinematicBodyMovedByCodeTriggersStaticZone) {
  GameObject* agent = Object("Agent", {-3, 0, 0});
  Sphere(agent, 0.25f);
  agent->AddComponent<RigidBody>()->SetIsKinematic(true);
  GameObject* zone = Object("Zone", {});
  Box(zone, {1, 1, 1}, true);
  Listen(zone);
  Steps(2);
  agent->transform().SetPosition({0, 0, 0});
  Steps(1);
  agent->transform().SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Log{"Zone TriggerEnter Agent", "Zone TriggerExit Agent"}));
}

// Leaving the simulation, unlike moving apart, ends a contact silently. The pair is forgotten as
// well, so a zone that comes back while still overlapping counts as new and enters again.
TEST_F(ContactEvents, DisablingDeactivatingOrDestroyingEndsContactWithoutExit) {
  // Each way of leaving the simulation, then what a later overlap brings.
  enum class Leave { DisableCollider, DeactivateObject, DestroyObject };
  for (Leave how : {Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject}) {
    SCOPED_TRACE(static_cast<int>(how));
    // The previous round ends with enter lines in the log, which would break the exact match
    // below.
    log.clear();
    GameObject* zone = Object("Zone", {});
    BoxCollider* volume = Box(zone, {1, 1, 1}, true);
    Listen(zone);
    GameObject* body = Object("Body", {});
    Sphere(body, 0.25f);
    FloatingBody(body);
    Listen(body);
    Steps(2);
    ASSERT_THAT(log, UnorderedElementsAre("Zone TriggerEnter Body", "Body TriggerEnter Zone"));
    log.clear();
    switch (how) {
      case Leave::DisableCollider:
        volume->SetEnabled(false);
        break;
      case Leave::DeactivateObject:
        zone->SetActive(false);
        break;
      case Leave::DestroyObject:
        world.Destroy(zone);
        break;
    }
    Steps(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(physics().contactPairCount(), 0u);
    if (how == Leave::DisableCollider) volume->SetEnabled(true);
    if (how == Leave::DeactivateObject) zone->SetActive(true);
    Steps(2);
    if (how == Leave::DestroyObject) {
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_THAT(log, UnorderedElementsAre("Zone TriggerEnter Body", "Body TriggerEnter Zone"));
    }
    world.Destroy(body);
    // In the destroy case the zone is already gone, so neither its pointer nor the volume's may be
    // used any more.
    if (how != Leave::DestroyObject) world.Destroy(zone);
    Steps(1);
  }
}

TEST_F(ContactEvents, DynamicBodyLandingOnFloorBeginsAndLeavingEndsCollision) {
  GameObject* floor = Floor();
  Listen(floor);
  GameObject* crate = Object("Crate", {0, 2, 0});
  Box(crate, {1, 1, 1});
  crate->AddComponent<RigidBody>();
  Listen(crate);
  Steps(60);
  EXPECT_THAT(log, UnorderedElementsAre("Crate CollisionEnter Floor", "Floor CollisionEnter Crate"));
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  log.clear();
  // Five steps at about 5 units/s lift the crate some 0.45 off the floor. Parting by motion does
  // give both sides an exit.
  crate->GetComponent<RigidBody>()->SetVelocity({0, 5, 0});
  Steps(5);
  EXPECT_THAT(log, UnorderedElementsAre("Crate CollisionExit Floor", "Floor CollisionExit Crate"));
}

// Remembers what the engine handed over in the first collision call.
struct CollisionProbe : Component {
  // A copy, since the reference is only handed over for the call and the test reads the data after
  // the steps.
  Collision seen;
  int calls = 0;
  void OnCollisionEnter(const Collision& c) override {
    if (calls++ == 0) seen = c;
  }
};

TEST_F(ContactEvents, CollisionCarriesOtherSidePointsAndRelativeVelocity) {
  GameObject* floor = Floor();
  GameObject* ball = Object("Ball", {0, 3, 0});
  SphereCollider* sphere = Sphere(ball, 0.5f);
  RigidBody* body = ball->AddComponent<RigidBody>();
  auto* probe = floor->AddComponent<CollisionProbe>();
  Steps(60);
  ASSERT_EQ(probe->calls, 1);
  EXPECT_EQ(probe->seen.gameObject, ball);
  EXPECT_EQ(probe->seen.collider, sphere);
  EXPECT_EQ(probe->seen.rigidbody, body);
  EXPECT_EQ(probe->seen.thisCollider, floor->GetComponent<Collider>());
  ASSERT_FALSE(probe->seen.contacts.empty());
  EXPECT_NEAR(probe->seen.contacts[0].point.y, 0.0f, 0.1f);
  EXPECT_NEAR(probe->seen.contacts[0].normal.y, -1.0f, 0.01f);  // from the ball towards the floor
  // Falling 2.5 units before it touches, the ball arrives at about 7 units/s. The value must
  // therefore date from the impact, not from after the floor has stopped the ball.
  EXPECT_LT(probe->seen.relativeVelocity.y, -5.0f);             // the ball came down fast
}

// Destroys what it touches, the way coins and pick-ups vanish.
struct Collect : Component {
  void OnTriggerEnter(Collider& other) override { GetWorld().Destroy(&other.gameObject()); }
};

TEST_F(ContactEvents, HandlerDestroyingTheOtherSideStopsTheRestOfTheEvent) {
  // The player's collider is older, so its side of the pair is handed out first.
  GameObject* player = Object("Player", {});
  Sphere(player, 0.3f);
  FloatingBody(player);
  Listen(player);
  // Sits between two logs on the same object: the first log writes its line, then this destroys
  // the coin, and neither the second log nor the coin's own may be called. Changing the order in
  // which these are added changes what the test proves.
  player->AddComponent<Collect>();
  player->AddComponent<ContactLog>(&log);
  GameObject* coin = Object("Coin", {});
  Sphere(coin, 0.3f, true);
  Listen(coin);
  // Reads as false once the coin is destroyed, where a plain pointer would dangle.
  Ref<GameObject> coinRef = coin;
  Steps(1);
  EXPECT_EQ(log, (Log{"Player TriggerEnter Coin"}));
  EXPECT_FALSE(coinRef);
  Steps(2);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(physics().contactPairCount(), 0u);
}

// Both logs on the zone would write the same text, so a single line shows that one of them was
// left out. The collider itself stays enabled throughout.
TEST_F(ContactEvents, OnlyActiveAndEnabledComponentsHearContacts) {
  GameObject* zone = Object("Zone", {});
  Box(zone, {1, 1, 1}, true);
  ContactLog* quiet = Listen(zone);
  quiet->SetEnabled(false);
  auto* heard = zone->AddComponent<ContactLog>(&log);
  GameObject* body = Object("Body", {});
  Sphere(body, 0.25f);
  FloatingBody(body);
  Steps(1);
  EXPECT_EQ(log, (Log{"Zone TriggerEnter Body"}));
  (void)heard;
}

TEST_F(ContactEvents, TriggerFlagSwitchedAtRunTimeStartsOver) {
  GameObject* floor = Floor();
  BoxCollider* ground = floor->GetComponent<BoxCollider>();
  GameObject* crate = Object("Crate", {0, 0.5f, 0});
  Box(crate, {1, 1, 1});
  crate->AddComponent<RigidBody>();
  Listen(crate);
  Steps(5);
  ASSERT_EQ(log, (Log{"Crate CollisionEnter Floor"}));
  log.clear();
  // The flag change drops the old contact without a collision exit, and the overlap that remains
  // is reported as a new trigger contact. In two steps the crate sinks only about 0.01, so it is
  // still well inside the floor's volume.
  ground->SetIsTrigger(true);  // now the crate sinks through it
  Steps(2);
  EXPECT_EQ(log, (Log{"Crate TriggerEnter Floor"}));
}

}  // namespace
}  // namespace engine::test
