/*
 * Mirrors the game's colliders and rigid bodies into a Bullet world, steps it and copies the
 * results back. A solid collider under a body lends its shape to that body; other colliders get a
 * collision object of their own. Changes mark proxies as dirty or pending, and Sync brings Bullet
 * up to date before a step or raycast, colliders first because they can make their body due for a
 * rebuild. Step then simulates, writes dynamic poses back to the transforms and delivers contact
 * events last, so handlers see the new poses.
 */
#include "platform/physics/detail/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BodySetup.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ContactDelivery.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/ShapeFactory.h"

namespace engine {

namespace {

constexpr float DEFAULT_GRAVITY = -9.81f;
constexpr int SOLVER_ITERATIONS = 6;
constexpr float BROADPHASE_PREDICTION = 1.0f;

// The index fills the high half and the generation the low one, so index 2, generation 3 gives
// 0x200000003. An index used again with another generation gets a different key.
uint64_t KeyOf(const Entity& e) { return (static_cast<uint64_t>(e.entityId().index) << 32) | e.entityId().generation; }

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Keeps `list` and `watch` parallel: slot i of both belongs to the proxy whose index is i. The
// dirty flag makes the next Sync visit the newcomer even if no pose was marked.
template <class Proxy>
void PhysicsScene::Track(std::vector<std::unique_ptr<Proxy>>& list, std::vector<PoseWatch>& watch,
                         std::unique_ptr<Proxy> proxy, const Transform& transform) {
  proxy->index = list.size();
  watch.push_back({&transform, 0});
  list.push_back(std::move(proxy));
  structureDirty_ = true;
}

// Removes in constant time by moving the last entry into the gap: taking slot 1 out of five puts
// entry 4 there and sets its index to 1. The proxy is destroyed here, so callers must have
// unhooked it first, and the order of the list changes.
template <class Proxy>
void PhysicsScene::Untrack(std::vector<std::unique_ptr<Proxy>>& list, std::vector<PoseWatch>& watch, Proxy* proxy) {
  const size_t i = proxy->index;
  if (i + 1 != list.size()) {
    std::swap(list[i], list.back());
    std::swap(watch[i], watch.back());
    list[i]->index = i;
  }
  list.pop_back();
  watch.pop_back();
}

PhysicsScene::PhysicsScene(World& world)
    : world_(world), dispatcher_(&config_), dynamics_(&dispatcher_, &broadphase_, &solver_, &config_) {
  // PairFilter now decides alone which pairs are stored; Bullet does not consult its collision
  // groups for pairs once a callback is set.
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  broadphase_.setVelocityPrediction(BROADPHASE_PREDICTION);
  dynamics_.setGravity(btVector3(0, DEFAULT_GRAVITY, 0));
  // Static colliders only move when code moves them, and then they are updated one by one.
  dynamics_.setForceUpdateAllAabbs(false);
  // Hands the solver the whole world's constraints in one batch rather than island by island.
  dynamics_.getSimulationIslandManager()->setSplitIslands(false);
  dynamics_.getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
}

PhysicsScene::~PhysicsScene() {
  // Objects leave the Bullet world before their proxies free them, and the components lose their
  // back pointers so that they do not refer to freed proxies.
  for (auto& c : colliders_) {
    if (c->object) dynamics_.removeCollisionObject(c->object.get());
    c->collider->proxy_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) dynamics_.removeRigidBody(b->rigid.get());
    b->body->proxy_ = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsScene::Add(Collider& collider) {
  if (collider.proxy_) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->handle = &collider;
  proxy->key = KeyOf(collider);
  // Taken before Track moves the ownership away. No Bullet object is made here; that is left to a
  // sync.
  collider.proxy_ = proxy.get();
  Track(colliders_, colliderWatch_, std::move(proxy), collider.transform());
}

void PhysicsScene::Remove(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (!proxy) return;
  // Must come before Untrack, which frees the proxy and its shape: Detach first makes a body using
  // that shape rebuild without it.
  Detach(*proxy);
  contacts_.Forget(proxy->key);
  collider.proxy_ = nullptr;
  Untrack(colliders_, colliderWatch_, proxy);
}

// Nothing is rebuilt at once, so several changes between two syncs cost one new shape.
void PhysicsScene::MarkDirty(Collider& collider) {
  if (!collider.proxy_) return;
  collider.proxy_->shapeDirty = true;
  structureDirty_ = true;
}

void PhysicsScene::Add(RigidBody& body) {
  if (body.proxy_) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  BodyProxy* raw = proxy.get();
  // Set before the loop below, where ResolveBody finds this body through it.
  body.proxy_ = raw;
  Track(bodies_, bodyWatch_, std::move(proxy), body.transform());
  // Colliders below that were static, or moved with a body further up, now move with this one.
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>())
    if (c->proxy_ && !c->proxy_->pending && c->proxy_->body != raw && ResolveBody(*c) == raw) Detach(*c->proxy_);
}

void PhysicsScene::Remove(RigidBody& body) {
  BodyProxy* proxy = body.proxy_;
  if (!proxy) return;
  // Saves the motion in the component, from which RebuildBody starts if the body is added again.
  if (proxy->rigid) {
    body.velocity_ = FromBt(proxy->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(proxy->rigid->getAngularVelocity());
  }
  if (proxy->inWorld) dynamics_.removeRigidBody(proxy->rigid.get());
  proxy->inWorld = false;
  // Its colliders find their new place (static, or a body further up) at the next sync.
  for (auto* list : {&proxy->solids, &proxy->triggers}) {
    // Detach is not used here: it would rebuild the dying body for each solid and erase from the
    // list being walked.
    for (ColliderProxy* c : *list) {
      dispatcher_.Forget(*c);
      if (c->object) dynamics_.removeCollisionObject(c->object.get());
      c->object.reset();
      c->body = nullptr;
      c->pending = true;
    }
    list->clear();
  }
  body.proxy_ = nullptr;
  // Frees the proxy together with its Bullet body, which is why the colliders had to let go of
  // both above.
  Untrack(bodies_, bodyWatch_, proxy);
  structureDirty_ = true;
}

void PhysicsScene::MarkDirty(RigidBody& body) {
  if (!body.proxy_) return;
  body.proxy_->shapeDirty = true;
  structureDirty_ = true;
}

// Lets a caller use the Bullet body between steps. It syncs the whole scene, not just this body,
// and does nothing for a body that has not been added.
void PhysicsScene::EnsureBuilt(RigidBody& body) {
  if (body.proxy_ && (body.proxy_->shapeDirty || !body.proxy_->inWorld)) Sync();
}

// ---------------------------------------------------------------------------------------------
// Colliders

BodyProxy* PhysicsScene::ResolveBody(const Collider& collider) const {
  // Null both when there is no body above and when that body is not in the scene; the collider
  // then counts as static.
  RigidBody* body = collider.attachedRigidbody();
  return body ? body->proxy_ : nullptr;
}

void PhysicsScene::SyncCollider(ColliderProxy& proxy) {
  Collider& collider = *proxy.collider;
  const Transform& t = collider.transform();
  const uint64_t version = t.poseVersion();
  uint64_t& synced = Synced(proxy);
  const bool moved = version != synced;
  if (!moved && !proxy.pending && !proxy.shapeDirty) return;
  synced = version;
  if (moved && !proxy.pending) {
    // Moved by code, which may also mean re-parented under (or away from) a body; only a
    // change of parents on its own chain can change the body (bodies joining or leaving
    // detach the colliders they concern themselves).
    const uint64_t hierarchy = world_.hierarchyVersion();
    if (hierarchy != proxy.resolvedHierarchy && t.ReparentedSince(proxy.resolvedHierarchy) &&
        ResolveBody(collider) != proxy.body) {
      // Leaves the proxy pending, so the Attach below gives it its new place in the same pass.
      Detach(proxy);
    } else {
      proxy.resolvedHierarchy = hierarchy;
      // The scale is built into the shape, so a new scale needs a new shape, while a plain move
      // does not.
      if (!(t.lossyScale() == proxy.shapeScale)) proxy.shapeDirty = true;
    }
  }
  // Pending comes first because Attach builds a fresh shape anyway. An attached collider without
  // an object of its own is a solid on a body, so CheckChildPose can count on `proxy.body`.
  if (proxy.pending) {
    Attach(proxy);
  } else if (proxy.shapeDirty) {
    ReplaceShape(proxy);
  } else if (proxy.object) {
    Place(proxy);
  } else {
    CheckChildPose(proxy);
  }
}

void PhysicsScene::Attach(ColliderProxy& proxy) {
  Collider& collider = *proxy.collider;
  proxy.shape = BuildShape(collider);
  proxy.shapeScale = collider.transform().lossyScale();
  proxy.shapeDirty = false;
  proxy.body = ResolveBody(collider);
  proxy.resolvedHierarchy = world_.hierarchyVersion();
  proxy.trigger = collider.isTrigger();
  proxy.pending = false;
  if (proxy.body && !proxy.trigger) {
    proxy.body->solids.push_back(&proxy);
    // The body is rebuilt later in the same Sync, since the flag set here makes it visit the
    // bodies after the colliders.
    proxy.body->shapeDirty = true;
    structureDirty_ = true;
    return;
  }
  CreateOwnObject(proxy);
  // Listed with the body so that WriteBack can carry the trigger along after a step.
  if (proxy.body) proxy.body->triggers.push_back(&proxy);
}

void PhysicsScene::CreateOwnObject(ColliderProxy& proxy) {
  const Collider& collider = *proxy.collider;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(proxy.shape.get());
  int flags = object->getCollisionFlags();
  // PairFilter also tells triggers from solids by this flag.
  if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= proxy.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object->setCollisionFlags(flags);
  object->setFriction(collider.friction());
  object->setRestitution(collider.bounciness());
  // Set before the object joins the world, because PairFilter reads it when pairs are looked for.
  object->setUserIndex(PROXY_COLLIDER);
  object->setUserPointer(&proxy);
  object->setWorldTransform(ColliderFrame(collider));
  // Static ones sleep (their bounds are refreshed only when code moves them); the ones riding
  // on a body stay awake so the broadphase follows them every step.
  object->forceActivationState(proxy.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  dynamics_.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  proxy.object = std::move(object);
}

void PhysicsScene::Detach(ColliderProxy& proxy) {
  // Pending means already detached, so a second call does nothing.
  if (proxy.pending) return;
  if (proxy.object) {
    dispatcher_.Forget(proxy);
    dynamics_.removeCollisionObject(proxy.object.get());
    proxy.object.reset();
  }
  BodyProxy* body = proxy.body;
  proxy.body = nullptr;
  proxy.pending = true;
  if (!body) return;
  if (proxy.trigger) {
    Erase(body->triggers, &proxy);
  } else {
    Erase(body->solids, &proxy);
    // At once: the body's shape must stop using this collider's shape before it changes.
    RebuildBody(*body);
  }
}

size_t PhysicsScene::broadphasePairCount() const {
  return static_cast<size_t>(broadphase_.getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsScene::ReplaceShape(ColliderProxy& proxy) {
  Collider& collider = *proxy.collider;
  // The new shape is ready before the old one is given up, so the object or body can switch from
  // one to the other.
  std::unique_ptr<btCollisionShape> fresh = BuildShape(collider);
  proxy.shapeScale = collider.transform().lossyScale();
  proxy.shapeDirty = false;
  if (proxy.object) {
    // Cached contact algorithms know the old shape: drop them before it goes. A trigger's
    // pairs never get one (its overlaps are tested without), and the cleaning walks every pair.
    if (!proxy.trigger)
      broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(proxy.object->getBroadphaseHandle(), &dispatcher_);
    proxy.object->setCollisionShape(fresh.get());
    proxy.object->setFriction(collider.friction());
    proxy.object->setRestitution(collider.bounciness());
    proxy.shape = std::move(fresh);
    // The new shape may have other bounds, which Place also refreshes.
    Place(proxy);
    return;
  }
  // Held until the function returns, because the body's shape may still refer to it until
  // RebuildBody has run.
  std::unique_ptr<btCollisionShape> old = std::move(proxy.shape);
  proxy.shape = std::move(fresh);
  if (proxy.body) RebuildBody(*proxy.body);
}

void PhysicsScene::Place(ColliderProxy& proxy) {
  proxy.object->setWorldTransform(ColliderFrame(*proxy.collider));
  // Needed because the step does not refresh the bounds of sleeping static objects.
  dynamics_.updateSingleAabb(proxy.object.get());
}

void PhysicsScene::CheckChildPose(ColliderProxy& proxy) {
  BodyProxy& body = *proxy.body;
  // On the body's own object the offset is fixed; scale changes were handled already.
  if (&proxy.collider->gameObject() == &body.body->gameObject() || body.shapeDirty) return;
  // Measured against the body, so a child that moved together with it yields the same pose and
  // causes no rebuild.
  btTransform relative = BodyFrame(body).inverseTimes(ColliderFrame(*proxy.collider));
  // Absorbs rounding: an offset change of 0.00005 is ignored, one of 0.001 rebuilds the body. The
  // same number limits the turn, in radians.
  constexpr float EPS = 1e-4f;
  const bool same = (relative.getOrigin() - proxy.localToBody.getOrigin()).length2() < EPS * EPS &&
                    relative.getRotation().angleShortestPath(proxy.localToBody.getRotation()) < EPS;
  if (!same) {
    body.shapeDirty = true;
    structureDirty_ = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Bodies

btTransform PhysicsScene::BodyFrame(const BodyProxy& body) const {
  // Read from the transform rather than the Bullet body, so it is right even when SyncBody has not
  // run yet.
  const Transform& t = body.body->transform();
  btTransform object = ToBt(t.position(), t.rotation());
  // Bullet's frame sits at the body's centre: an unrotated object at (5, 0, 0) with offset (0, 1,
  // 0) gives (5, 1, 0).
  return object * btTransform(btQuaternion::getIdentity(), body.centerOffset);
}

void PhysicsScene::SyncBody(BodyProxy& body) {
  if (body.shapeDirty || !body.inWorld) {
    RebuildBody(body);
    return;
  }
  const uint64_t version = body.body->transform().poseVersion();
  uint64_t& synced = Synced(body);
  if (version == synced) return;
  synced = version;
  const btTransform frame = BodyFrame(body);
  body.rigid->setWorldTransform(frame);
  // A kinematic body keeps its previous pose as the start of this step's motion, which gives
  // it the velocity that pushes dynamic bodies; a dynamic one is teleported.
  if (!body.kinematic) body.rigid->setInterpolationWorldTransform(frame);
  dynamics_.updateSingleAabb(body.rigid.get());
}

// Does both the first build and later ones: takes the body out of the world, renews its shape,
// mass and flags, and puts it back with its motion kept.
void PhysicsScene::RebuildBody(BodyProxy& body) {
  RigidBody& component = *body.body;
  Vector3 velocity = component.velocity_, angular = component.angularVelocity_;
  // `body.kinematic` still holds the previous mode here. A body that was kinematic, or was never
  // built, starts from the component's velocities instead.
  if (body.rigid && !body.kinematic) {
    velocity = FromBt(body.rigid->getLinearVelocity());
    angular = FromBt(body.rigid->getAngularVelocity());
  }
  if (body.inWorld) dynamics_.removeRigidBody(body.rigid.get());
  body.inWorld = false;
  body.kinematic = component.isKinematic();
  // The old compound lives until the body has let go of it.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(body.compound);

  const Transform& t = component.transform();
  const btTransform objectFrame = ToBt(t.position(), t.rotation());
  // Sets `centerOffset`, so the frame below can be worked out only after this call.
  btCollisionShape* shape = ChooseBodyShape(body, objectFrame);
  const btTransform frame = objectFrame * btTransform(btQuaternion::getIdentity(), body.centerOffset);

  constexpr float MIN_MASS = 1e-4f;
  // Bullet treats a mass of zero as immovable, so a dynamic body is kept above it.
  const float mass = body.kinematic ? 0.0f : std::max(component.mass(), MIN_MASS);
  btVector3 inertia(0, 0, 0);
  if (!body.kinematic) {
    if (shape == &body.empty) {
      // From 2/5 m r squared: 0.4 * 0.25 = 0.1, so a mass of 2 gives 0.2 about each axis.
      inertia = btVector3(1, 1, 1) * (mass * 0.1f);  // a solid ball of radius 0.5
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  if (!body.rigid) {
    // No motion state is passed; SyncBody and WriteBack copy poses themselves.
    body.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    body.rigid->setUserIndex(PROXY_BODY);
    body.rigid->setUserPointer(&body);
  } else {
    body.rigid->setCollisionShape(shape);
    body.rigid->setMassProps(mass, inertia);
  }
  int flags = body.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.rigid->setCollisionFlags(flags);
  body.rigid->setWorldTransform(frame);
  body.rigid->setInterpolationWorldTransform(frame);
  ApplyBodySettings(body, *shape, world_.time().fixedDeltaTime);
  body.rigid->forceActivationState(DISABLE_DEACTIVATION);
  dynamics_.addRigidBody(body.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Added bodies take the world's gravity; switch it off again where asked.
  if (!component.useGravity() || body.kinematic) body.rigid->setGravity(btVector3(0, 0, 0));
  const btVector3 zero(0, 0, 0);
  // The factor drops motion along locked axes: with a factor of (1, 0, 1), a velocity of (1, 2, 3)
  // becomes (1, 0, 3).
  body.rigid->setLinearVelocity(body.kinematic ? zero : ToBt(velocity) * body.rigid->getLinearFactor());
  body.rigid->setAngularVelocity(body.kinematic ? zero : ToBt(angular) * body.rigid->getAngularFactor());
  body.rigid->setInterpolationLinearVelocity(body.rigid->getLinearVelocity());
  body.rigid->setInterpolationAngularVelocity(body.rigid->getAngularVelocity());
  // The world-space inertia depends on the rotation and mass set above.
  body.rigid->updateInertiaTensor();
  body.inWorld = true;
  body.shapeDirty = false;
  // Marks the pose as seen, so the next sync does not take it for a move by code.
  Synced(body) = t.poseVersion();
}

void PhysicsScene::WriteBack() {
  for (auto& b : bodies_) {
    // A kinematic body follows its transform, so there is nothing to write back.
    if (!b->inWorld || b->kinematic) continue;
    const btTransform& f = b->rigid->getWorldTransform();
    const Quaternion rotation = FromBt(f.getRotation());
    // Undoes the shift of BodyFrame: a centre at (5, 1, 0) with offset (0, 1, 0) puts the
    // unrotated object back at (5, 0, 0).
    const Vector3 position = FromBt(f.getOrigin() - f.getBasis() * b->centerOffset);
    Transform& t = b->body->transform();
    // A body at rest leaves its transform untouched.
    if (!(t.position() == position) || !(t.rotation() == rotation)) t.SetPositionAndRotation(position, rotation);
    // Records this write as known; otherwise the next sync would treat it as a move by code and
    // teleport the body.
    Synced(*b) = t.poseVersion();
    // What moved with the body is where it should be already; triggers riding on it follow.
    for (ColliderProxy* s : b->solids) Synced(*s) = s->collider->transform().poseVersion();
    for (ColliderProxy* trigger : b->triggers) {
      Place(*trigger);
      Synced(*trigger) = trigger->collider->transform().poseVersion();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Steps and queries

void PhysicsScene::Sync() {
  // Every pose watched was read up to date by the last sync: unless one was marked moved since
  // (or something joined or changed shape) there is nothing to look at.
  const uint64_t marks = world_.poseMarks();
  if (!structureDirty_ && marks == syncedMarks_) return;
  syncedMarks_ = marks;
  // Colliders first: they may leave their bodies due for a rebuild.
  const bool allColliders = structureDirty_;
  // Cleared before the pass, so that a collider setting it again, as Attach and CheckChildPose do,
  // is noticed below.
  structureDirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (allColliders || colliderWatch_[i].Moved()) SyncCollider(*colliders_[i]);
  // One collider that dirtied its body widens the pass to all bodies, because the watch reports
  // moved poses and not dirty shapes.
  const bool allBodies = allColliders || structureDirty_;
  structureDirty_ = false;
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (allBodies || bodyWatch_[i].Moved()) SyncBody(*bodies_[i]);
}

void PhysicsScene::Step(float dt) {
  Sync();
  // The solver is about to change these velocities, and ContactTracker reports the ones from
  // before. Sync has just made sure that each body has its Bullet object.
  for (auto& b : bodies_) b->velocityBeforeStep = b->rigid->getLinearVelocity();
  dispatcher_.ClearTriggerOverlaps();
  // With zero substeps allowed, Bullet advances once by exactly `dt`, without saving up time or
  // interpolating.
  dynamics_.stepSimulation(dt, 0, dt);
  WriteBack();
  // The events live in a local while handlers run, so the list being walked is not one that a
  // handler could change through the scene.
  std::vector<ContactEvent> events = std::move(events_);
  events.clear();
  contacts_.Collect(dispatcher_, dynamics_, events);
  DeliverContacts(events);
  events_ = std::move(events);  // keeps its capacity for the next step
}

void PhysicsScene::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, bool queryTriggers,
                              std::vector<RaycastHit>& out) {
  // Lets the ray see moves made by code since the last step; the first query after a change pays
  // for the update.
  Sync();
  CastRayAll(dynamics_, origin, direction, maxDistance, queryTriggers, out);
}

Vector3 PhysicsScene::gravity() const { return FromBt(dynamics_.getGravity()); }

void PhysicsScene::SetGravity(Vector3 gravity) { dynamics_.setGravity(ToBt(gravity)); }

// Appends the raw bytes of both velocities per built body; poses are not included. The order is
// that of `bodies_`, which Untrack can change, so equal bytes need the bodies in equal order.
void PhysicsScene::HashState(std::vector<uint8_t>& bytes) const {
  for (const auto& b : bodies_) {
    if (!b->rigid) continue;
    const Vector3 v[2] = {FromBt(b->rigid->getLinearVelocity()), FromBt(b->rigid->getAngularVelocity())};
    const auto* p = reinterpret_cast<const uint8_t*>(v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
}

}  // namespace engine
