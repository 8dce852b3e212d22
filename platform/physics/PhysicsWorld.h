#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class RigidBody;
class PhysicsScene;

// The physics service of one world: `world.GetService<PhysicsWorld>()`. The core's fixed step
// drives it: after the components' physics-step calls it syncs moved transforms, runs the
// simulation for one step and then delivers that step's contact events to every active and
// enabled component of both objects (and of the body's object, when the collider sits on a
// child of it). A step's exits come before its enters, each in a fixed order, so runs repeat.
class PhysicsWorld {
 public:
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Every collider the ray crosses, one hit per collider, nearest first. A ray that starts
  // inside a collider, or within a millimetre of its surface, hits it at distance 0 (feet
  // resting on a floor find it). `direction` need not be normalised.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITE_DISTANCE,
                                     bool queryTriggers = true);
  // The same into a caller's buffer (cleared first), so a per-step query allocates nothing.
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, bool queryTriggers,
                  std::vector<RaycastHit>& out);
  // The nearest hit only.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
               bool queryTriggers = true);

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);

  // Pushes transforms moved by code into the simulation now; steps and queries do it anyway.
  void SyncTransforms();

  // Runs one step of `dt` seconds and delivers its contacts; the fixed step calls it.
  void Step(float dt);

  size_t simulatedColliderCount() const;
  size_t simulatedBodyCount() const;
  // Pairs of colliders touching or overlapping after the last step.
  size_t contactPairCount() const;
  // Pairs of objects whose bounds overlap, kept by the broadphase (what moving them costs).
  size_t broadphasePairCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Rebuild(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Rebuild(RigidBody& body);
  void EnsureBuilt(RigidBody& body);

  World& world_;
  std::unique_ptr<PhysicsScene> scene_;
  std::vector<RaycastHit> rayBuffer_;
};

}  // namespace engine
