#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/Proxies.h"
#include "platform/physics/detail/SceneDispatcher.h"
#include "platform/physics/detail/SimulationWorld.h"

namespace engine {

class World;
class Transform;
class Collider;
class RigidBody;

// Everything the physics service keeps on the simulation side: the Bullet world, one proxy
// per simulated collider and body, and the contact pairs between steps.
//
// Membership changes are cheap and lazy: adding marks a proxy pending and the next sync (a
// step or a query) builds it. Removal is immediate, so a destroyed object is gone from the
// very next query. Sync also carries transforms moved by code into the simulation, comparing
// pose versions so that nothing is recomputed for objects that stood still.
class PhysicsScene {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkDirty(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void MarkDirty(RigidBody& body);
  // Builds a body that is still pending, so velocities and forces act on the real thing.
  void EnsureBuilt(RigidBody& body);

  void Sync();
  void Step(float dt);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, bool queryTriggers,
                  std::vector<RaycastHit>& out);

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  size_t pairCount() const { return contacts_.pairCount(); }
  size_t broadphasePairCount() const;
  void HashState(std::vector<uint8_t>& bytes) const;

 private:
  void SyncCollider(ColliderProxy& proxy);
  void Attach(ColliderProxy& proxy);
  void Detach(ColliderProxy& proxy);
  void CreateOwnObject(ColliderProxy& proxy);
  void ReplaceShape(ColliderProxy& proxy);
  void Place(ColliderProxy& proxy);
  void CheckChildPose(ColliderProxy& proxy);
  BodyProxy* ResolveBody(const Collider& collider) const;

  void SyncBody(BodyProxy& body);
  void RebuildBody(BodyProxy& body);
  btTransform BodyFrame(const BodyProxy& body) const;
  void WriteBack();

  // Where to look for poses moved by code, and the pose version last carried into the
  // simulation: kept side by side with the proxy lists so the common case (nothing moved) is
  // one pass over contiguous memory.
  struct PoseWatch {
    const Transform* transform;
    uint64_t synced;
    bool Moved() const { return transform->poseVersion() != synced; }
  };
  uint64_t& Synced(const ColliderProxy& proxy) { return colliderWatch_[proxy.index].synced; }
  uint64_t& Synced(const BodyProxy& body) { return bodyWatch_[body.index].synced; }
  template <class Proxy>
  void Track(std::vector<std::unique_ptr<Proxy>>& list, std::vector<PoseWatch>& watch, std::unique_ptr<Proxy> proxy,
             const Transform& transform);
  template <class Proxy>
  void Untrack(std::vector<std::unique_ptr<Proxy>>& list, std::vector<PoseWatch>& watch, Proxy* proxy);

  World& world_;
  PairFilter filter_;
  btDefaultCollisionConfiguration config_;
  SceneDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  SimulationWorld dynamics_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<PoseWatch> colliderWatch_;
  std::vector<PoseWatch> bodyWatch_;
  // Something is pending or due for a rebuild: the next sync visits every proxy.
  bool structureDirty_ = false;
  uint64_t syncedMarks_ = 0;  // the world's pose marks when the last sync looked
  ContactTracker contacts_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine
