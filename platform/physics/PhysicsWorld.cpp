/*
 * Forwards the physics service's public calls, and the private ones that Collider and RigidBody
 * make as friends, to a PhysicsScene that does the work. The constructor hooks the service into
 * its World: the fixed-step phase drives Step, and the state hasher adds the scene's bytes.
 * Besides the scene, the service's own state is a reusable buffer for single-hit ray casts.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/World.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace engine {

// The scene is created before the hooks that use it are registered. Both hooks capture this, so
// the service must stay at one address for as long as they can run.
PhysicsWorld::PhysicsWorld(World& world) : world_(world), scene_(std::make_unique<PhysicsScene>(world)) {
  // The world owns both this service and its hooks, and drops the service last.
  world_.AddPhaseHook(FramePhase::FixedStep, [this](float dt) { Step(dt); });
  world_.AddStateHasher([this](std::vector<uint8_t>& bytes) { scene_->HashState(bytes); });
}

// Defined here, where PhysicsScene is a complete type, as the unique_ptr needs it to delete the
// scene.
PhysicsWorld::~PhysicsWorld() = default;

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 bool queryTriggers) {
  std::vector<RaycastHit> out;
  scene_->RaycastAll(origin, direction, maxDistance, queryTriggers, out);
  return out;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, bool queryTriggers,
                              std::vector<RaycastHit>& out) {
  scene_->RaycastAll(origin, direction, maxDistance, queryTriggers, out);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool queryTriggers) {
  // Hits come sorted nearest first, so the front one is the answer. The member buffer keeps its
  // capacity between calls, which also means that two Raycast calls on one world must not overlap.
  // On a miss, hit is left untouched.
  scene_->RaycastAll(origin, direction, maxDistance, queryTriggers, rayBuffer_);
  if (rayBuffer_.empty()) return false;
  hit = rayBuffer_.front();
  return true;
}

Vector3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(Vector3 gravity) { scene_->SetGravity(gravity); }
void PhysicsWorld::SyncTransforms() { scene_->Sync(); }
void PhysicsWorld::Step(float dt) { scene_->Step(dt); }

size_t PhysicsWorld::simulatedColliderCount() const { return scene_->colliderCount(); }
size_t PhysicsWorld::simulatedBodyCount() const { return scene_->bodyCount(); }
size_t PhysicsWorld::contactPairCount() const { return scene_->pairCount(); }
size_t PhysicsWorld::broadphasePairCount() const { return scene_->broadphasePairCount(); }

void PhysicsWorld::Add(Collider& collider) { scene_->Add(collider); }
void PhysicsWorld::Remove(Collider& collider) { scene_->Remove(collider); }
// Rebuild only marks the collider or body as dirty; EnsureBuilt is the separate call RigidBody
// makes before it uses its inertia or writes a velocity.
void PhysicsWorld::Rebuild(Collider& collider) { scene_->MarkDirty(collider); }
void PhysicsWorld::Add(RigidBody& body) { scene_->Add(body); }
void PhysicsWorld::Remove(RigidBody& body) { scene_->Remove(body); }
void PhysicsWorld::Rebuild(RigidBody& body) { scene_->MarkDirty(body); }
void PhysicsWorld::EnsureBuilt(RigidBody& body) { scene_->EnsureBuilt(body); }

}  // namespace engine
