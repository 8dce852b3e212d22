#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::test {

// Writes every contact call it hears as "<kind> <other object>" into a shared log.
struct ContactLog : Component {
  std::vector<std::string>* log = nullptr;
  explicit ContactLog(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { Write("TriggerExit", other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override { Write("CollisionEnter", c.gameObject->name()); }
  void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.gameObject->name()); }
  void Write(const char* kind, const std::string& other) { log->push_back(name() + " " + kind + " " + other); }
};

// Sets a body's velocity in every physics step, the way the game drives its characters.
struct DriveVelocity : Component {
  Vector3 velocity{};
  explicit DriveVelocity(Vector3 v) : velocity(v) {}
  void FixedUpdate() override { GetComponent<RigidBody>()->SetVelocity(velocity); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float STEP = Time::kFixedDeltaTime;

  // One frame of exactly one physics step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(STEP);
  }
  PhysicsWorld& physics() { return world.GetService<PhysicsWorld>(); }

  GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  BoxCollider* Box(GameObject* o, Vector3 size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  SphereCollider* Sphere(GameObject* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  // A body that neither falls nor turns: it goes where its velocity says.
  RigidBody* FloatingBody(GameObject* o) {
    auto* b = o->AddComponent<RigidBody>();
    b->SetUseGravity(false);
    b->SetFreezeRotation(true);
    return b;
  }
  // A character: a capsule standing on the object's origin, rotation frozen.
  RigidBody* Character(GameObject* o, float radius = 0.3f, float height = 1.8f) {
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter({0, height * 0.5f, 0});
    auto* b = o->AddComponent<RigidBody>();
    b->SetFreezeRotation(true);
    return b;
  }
  GameObject* Floor(float size = 40.0f) {
    GameObject* floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {size, 1, size});
    return floor;
  }
  ContactLog* Listen(GameObject* o) { return o->AddComponent<ContactLog>(&log); }

  std::vector<std::string> log;  // outlives the world, whose teardown may still log
  World world;
};

}  // namespace engine::test
