#include "PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float RUN_SPEED = 11.0f;

class CharacterBodies : public PhysicsTest {
 protected:
  // A wall across the +z direction at z = 5, `thickness` deep.
  GameObject* Wall(float thickness, Quaternion rotation = {}) {
    GameObject* wall = Object("Wall", {0, 1.5f, 5});
    wall->transform().SetRotation(rotation);
    Box(wall, {20, 3, thickness});
    return wall;
  }
  GameObject* Runner(Vector3 velocity) {
    GameObject* runner = Object("Runner", {0, 0, 0});
    Character(runner, 0.3f, 1.8f);
    runner->AddComponent<DriveVelocity>(velocity);
    return runner;
  }
};

TEST_F(CharacterBodies, CapsuleRunningIntoWallsStopsAtThemWhateverTheirThickness) {
  for (float thickness : {2.0f, 0.3f, 0.05f}) {
    SCOPED_TRACE(thickness);
    GameObject* floor = Floor();
    GameObject* wall = Wall(thickness);
    GameObject* runner = Runner({0, 0, RUN_SPEED});
    Steps(100);  // long enough to cross the wall many times over
    const float face = 5.0f - thickness * 0.5f;
    EXPECT_NEAR(runner->transform().position().z, face - 0.3f, 0.05f);
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.05f);
    world.Destroy(floor);
    world.Destroy(wall);
    world.Destroy(runner);
    Steps(1);
  }
}

TEST_F(CharacterBodies, CapsuleSlidesAlongAWallItRunsIntoAtAnAngle) {
  Floor();
  Wall(0.5f);
  // Mostly into the wall, partly along it; friction-free so the slide keeps its speed.
  GameObject* runner = Runner({3, 0, RUN_SPEED});
  runner->GetComponent<Collider>()->SetFriction(0.0f);
  Steps(50);
  EXPECT_NEAR(runner->transform().position().z, 4.75f - 0.3f, 0.05f);
  EXPECT_NEAR(runner->transform().position().x, 3.0f, 0.15f);  // 1 s at 3 units/s along it
}

TEST_F(CharacterBodies, CapsuleDoesNotPassAThinSlantedWallAtRunSpeed) {
  Floor();
  GameObject* wall = Wall(0.1f, Quaternion::Euler(0, 45, 0));
  GameObject* runner = Runner({0, 0, RUN_SPEED});
  Steps(100);
  // It ends up sliding along the near face, never beyond it.
  const Vector3 normal = wall->transform().forward();
  const float depth = Vector3::Dot(runner->transform().position() - wall->transform().position(), normal);
  EXPECT_NEAR(depth, -0.05f - 0.3f, 0.05f);
}

TEST_F(CharacterBodies, LyingCapsuleRestsAcrossANarrowBeamAndBoxesRestOnCapsules) {
  // Its middle touches the beam, far from both ends of the capsule.
  GameObject* beam = Object("Beam", {0, 1, 0});
  Box(beam, {0.2f, 0.2f, 4});
  GameObject* log = Object("Log", {0, 2, 1});
  auto* lying = log->AddComponent<CapsuleCollider>();
  lying->SetDirection(CapsuleCollider::X);
  lying->SetRadius(0.25f);
  lying->SetHeight(3);
  log->AddComponent<RigidBody>()->SetFreezeRotation(true);
  // And the other way round: a box dropped on a static capsule.
  GameObject* pipe = Object("Pipe", {10, 0, 0});
  auto* pipeShape = pipe->AddComponent<CapsuleCollider>();
  pipeShape->SetDirection(CapsuleCollider::Z);
  pipeShape->SetRadius(0.5f);
  pipeShape->SetHeight(4);
  GameObject* crate = Object("Crate", {10, 2, 0.5f});
  Box(crate, {0.4f, 0.4f, 0.4f});
  crate->AddComponent<RigidBody>()->SetFreezeRotation(true);
  Steps(100);
  EXPECT_NEAR(log->transform().position().y, 1.1f + 0.25f, 0.03f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f + 0.2f, 0.03f);
}

}  // namespace
}  // namespace engine::test
