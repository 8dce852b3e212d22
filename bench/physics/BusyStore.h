#pragma once

#include <cmath>
#include <memory>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::bench {

// Walks its body about the floor, turning to a new random heading every second or so and
// away from the edges, so that contacts keep starting and ending everywhere.
struct Wander : Component {
  float speed = 4.0f;
  float half = 24.0f;
  int stepsLeft = 0;
  Vector3 heading{};
  void FixedUpdate() override {
    Random& random = GetWorld().random();
    Vector3 p = transform().position();
    if (--stepsLeft <= 0 || std::fabs(p.x) > half || std::fabs(p.z) > half) {
      stepsLeft = random.Range(30, 80);
      float angle = random.Range(0.0f, 6.2831853f);
      heading = {std::sin(angle), 0, std::cos(angle)};
      if (std::fabs(p.x) > half) heading.x = -std::copysign(std::fabs(heading.x), p.x);
      if (std::fabs(p.z) > half) heading.z = -std::copysign(std::fabs(heading.z), p.z);
    }
    RigidBody* body = GetComponent<RigidBody>();
    Vector3 v = heading * speed;
    v.y = body->velocity().y;
    body->SetVelocity(v);
  }
};

// A store floor of 50 x 50 with 300 moving bodies (200 characters, 100 loose boxes and
// balls) and 150 trigger zones, warmed up until everything has landed and moves.
struct BusyStore {
  static constexpr int CHARACTERS = 200;
  static constexpr int LOOSE = 100;
  static constexpr int TRIGGERS = 150;

  World world{7};
  PhysicsWorld& physics = world.GetService<PhysicsWorld>();

  BusyStore() {
    Random& random = world.random();
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < TRIGGERS; ++i) {
      GameObject* zone = world.CreateObject("Zone");
      zone->transform().SetPosition({random.Range(-24.0f, 24.0f), 0.5f, random.Range(-24.0f, 24.0f)});
      auto* box = zone->AddComponent<BoxCollider>();
      box->SetSize({1.5f, 1, 1.5f});
      box->SetIsTrigger(true);
    }
    for (int i = 0; i < CHARACTERS + LOOSE; ++i) {
      GameObject* o = world.CreateObject("Body");
      o->transform().SetPosition({random.Range(-24.0f, 24.0f), 0.2f, random.Range(-24.0f, 24.0f)});
      auto* body = o->AddComponent<RigidBody>();
      if (i < CHARACTERS) {
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        body->SetFreezeRotation(true);
      } else if (i % 2 == 0) {
        o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
      } else {
        o->AddComponent<SphereCollider>()->SetRadius(0.3f);
      }
      auto* wander = o->AddComponent<Wander>();
      wander->speed = i < CHARACTERS ? 5.0f : 2.0f;
    }
    for (int i = 0; i < 100; ++i) world.Frame(Time::kFixedDeltaTime);
  }
};

}  // namespace engine::bench
