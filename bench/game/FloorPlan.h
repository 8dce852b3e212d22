#pragma once

// What the "floor" benchmark rebuilds without the game: the walkable geometry, every agent,
// every simulated collider and body of a store as it stands at one moment, read off the real
// world. Everything is in world space.

#include <vector>

#include "RawNavMesh.h"
#include "gameplay/GameplayManager.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace gamebench {

struct FloorPlan {
  struct Agent {
    engine::Vector3 feet;
    float radius = 0.5f, height = 2.0f, speed = 3.5f, acceleration = 8.0f;
    // Walking agents go from place to place with avoidance; the others stand.
    bool walking = false;
  };
  struct Body {
    engine::Vector3 position;
    bool dynamic = false;
    int agent = -1;  // the agent that moves it, if any
  };
  enum class Shape { Box, Capsule, Sphere };
  struct Collider {
    Shape shape = Shape::Box;
    engine::Vector3 center;
    engine::Quaternion rotation;
    engine::Vector3 halfExtents;      // boxes
    engine::Vector3 axis{0, 1, 0};    // capsules: from one end sphere to the other
    float radius = 0, segment = 0;    // capsules and spheres; the capsule's straight part
    bool trigger = false;
    // Something on its object, or on its body's, takes the contacts it reports. Two triggers
    // that nobody hears are never tested, in the game as on the floor.
    bool heard = false;
    int body = -1;  // static when none
  };

  FloorGeometry floor;
  std::vector<Agent> agents;
  std::vector<Body> bodies;
  std::vector<Collider> colliders;
  std::vector<engine::Vector3> places;  // where walkers go

  int Triggers() const {
    int n = 0;
    for (const auto& c : colliders) n += c.trigger;
    return n;
  }
  int Solids() const { return static_cast<int>(colliders.size()) - Triggers(); }
  int Walking() const {
    int n = 0;
    for (const auto& a : agents) n += a.walking;
    return n;
  }
};

namespace detail {

inline FloorPlan::Collider PlanOf(const engine::Collider& collider) {
  FloorPlan::Collider out;
  out.trigger = collider.isTrigger();
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    const engine::WorldBox w = box->worldBox();
    out.shape = FloorPlan::Shape::Box;
    out.center = w.center;
    out.rotation = w.rotation;
    out.halfExtents = w.halfExtents;
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    const engine::WorldCapsule w = capsule->worldCapsule();
    out.shape = FloorPlan::Shape::Capsule;
    out.center = (w.point0 + w.point1) * 0.5f;
    out.radius = w.radius;
    out.segment = engine::Vector3::Distance(w.point0, w.point1);
    if (out.segment > 1e-5f) out.axis = (w.point1 - w.point0) / out.segment;
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    const engine::WorldSphere w = sphere->worldSphere();
    out.shape = FloorPlan::Shape::Sphere;
    out.center = w.center;
    out.radius = w.radius;
  } else {
    // A mesh: its box stands in for it.
    const engine::Bounds b = collider.bounds();
    out.shape = FloorPlan::Shape::Box;
    out.center = b.center;
    out.halfExtents = b.extents;
  }
  return out;
}

// Whether a component other than a collider or a body sits on the object: what contacts are
// delivered to.
inline bool Answers(const engine::GameObject& object) {
  for (const auto& c : object.components())
    if (!dynamic_cast<const engine::Collider*>(c.get()) && !dynamic_cast<const engine::RigidBody*>(c.get()))
      return true;
  return false;
}

}  // namespace detail

// The level's navigation surface as the engine would build it now.
inline FloorGeometry CaptureFloorGeometry(const game::GameplayManager& gameplay) {
  FloorGeometry floor;
  engine::NavigationSurface* surface = gameplay.navigationSurface.Get();
  if (!surface) return floor;
  floor.settings = surface->settings;
  const engine::NavigationGeometry geometry = surface->CollectGeometry();
  const engine::Transform& frame = surface->transform();
  const std::vector<float>& v = geometry.vertices();
  floor.vertices.reserve(v.size());
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const engine::Vector3 p = frame.TransformPoint({v[i], v[i + 1], v[i + 2]});
    floor.vertices.insert(floor.vertices.end(), {p.x, p.y, p.z});
  }
  floor.walkable.assign(geometry.walkable().begin(), geometry.walkable().end());
  return floor;
}

inline FloorPlan CaptureFloorPlan(engine::World& world, const game::GameplayManager& gameplay,
                                  std::vector<engine::Vector3> places) {
  FloorPlan plan;
  plan.places = std::move(places);
  plan.floor = CaptureFloorGeometry(gameplay);

  std::vector<const engine::NavigationAgent*> agents;
  for (const engine::NavigationAgent* a : world.FindObjectsOfType<engine::NavigationAgent>()) {
    if (!a->isOnNavMesh()) continue;
    FloorPlan::Agent agent;
    agent.feet = a->transform().position() - engine::Vector3::Up() * a->baseOffset();
    agent.radius = a->radius();
    agent.height = a->height();
    agent.speed = a->speed();
    agent.acceleration = a->acceleration();
    agent.walking = !a->isStopped() && a->hasDestination() && a->remainingDistance() > a->radius();
    plan.agents.push_back(agent);
    agents.push_back(a);
  }

  std::vector<const engine::RigidBody*> bodies;
  for (const engine::RigidBody* b : world.FindObjectsOfType<engine::RigidBody>()) {
    if (!b->isSimulated()) continue;
    FloorPlan::Body body;
    body.position = b->transform().position();
    body.dynamic = !b->isKinematic();
    const auto* agent = b->gameObject().GetComponent<engine::NavigationAgent>();
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i] == agent) body.agent = static_cast<int>(i);
    plan.bodies.push_back(body);
    bodies.push_back(b);
  }

  for (const engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
    if (!c->isSimulated()) continue;
    FloorPlan::Collider collider = detail::PlanOf(*c);
    const engine::RigidBody* owner = c->attachedRigidbody();
    collider.heard = detail::Answers(c->gameObject()) || (owner && detail::Answers(owner->gameObject()));
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i] == owner) collider.body = static_cast<int>(i);
    plan.colliders.push_back(collider);
  }
  return plan;
}

}  // namespace gamebench
