/*
 * Steps a Detour crowd and a Bullet world built from one plan and counts contact changes between
 * physics steps. The constructor builds the navigation mesh, then the crowd, then physics, and
 * stops at the first failure with a message in error(); Frame needs that message to be empty,
 * since it uses the crowd and the world unchecked. Within a frame data flows one way: agent
 * positions go into kinematic bodies, physics steps, and the touching pairs are compared. Nothing
 * physics does is fed back to the crowd. Agents and the player draw destinations from one seeded
 * generator, so the order of calls decides who goes where.
 */
#pragma once

// The floor under the game's frame: the agents, triggers and bodies of a captured store driven
// straight through DetourCrowd and Bullet, with nothing of the engine or the game on top. One
// frame: the crowd moves, the bodies of agents follow it, the one dynamic body (the player) is
// pushed toward a place, physics runs its fixed steps, and every step's touching pairs are
// compared with the last step's to find what began and ended, as any trigger system must.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FloorPlan.h"
#include "RawNavMesh.h"

namespace gamebench {

class RawFloor {
 public:
  static constexpr float FIXED_STEP = 0.02f;
  static constexpr float PLAYER_SPEED = 5.0f;
  static constexpr float ARRIVED = 0.5f;
  // Counted in calls of Frame, not in seconds: 120 is two seconds at 60 frames a second.
  static constexpr int PLAYER_TURN_FRAMES = 120;

  explicit RawFloor(const FloorPlan& plan) : plan_(plan), navMesh_(plan.floor) {
    if (!navMesh_.error().empty()) {
      error_ = navMesh_.error();
      return;
    }
    // Fail has already filled error_ when this returns false; dynamics_ then stays null, which the
    // destructor tests for.
    if (!BuildCrowd()) return;
    BuildPhysics();
  }
  // parts_ is declared after dynamics_ and so is destroyed first; the world must let go of the
  // objects here or its own destructor would touch freed ones. Counting down keeps the remaining
  // indices valid while the array shrinks.
  ~RawFloor() {
    if (dynamics_)
      for (int i = dynamics_->getNumCollisionObjects() - 1; i >= 0; --i)
        dynamics_->removeCollisionObject(dynamics_->getCollisionObjectArray()[i]);
    if (crowd_) dtFreeCrowd(crowd_);
  }
  RawFloor(const RawFloor&) = delete;
  RawFloor& operator=(const RawFloor&) = delete;

  const std::string& error() const { return error_; }
  int polygons() const { return navMesh_.polygons(); }
  // Begins and ends both count, so a pair that touches once and parts adds two.
  long events() const { return events_; }
  int touchingPairs() const { return static_cast<int>(pairs_.size()); }

  void Frame(float dt) {
    // The crowd takes the whole frame time at once, while physics below takes fixed steps.
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < crowdIndex_.size(); ++i) {
      const dtCrowdAgent* a = crowd_->getAgent(crowdIndex_[i]);
      // The distance ignores height and runs to the target as snapped to the mesh. Standing agents
      // are never given a new one.
      if (plan_.agents[i].walking && dtVdist2D(a->npos, targets_[i].data()) < ARRIVED) Retarget(static_cast<int>(i));
    }
    for (Part& part : parts_) {
      if (part.agent < 0) continue;
      const float* p = crowd_->getAgent(crowdIndex_[static_cast<size_t>(part.agent)])->npos;
      btTransform t = part.object->getWorldTransform();
      // Only the position follows the agent: the offset is not turned, and the part keeps its
      // first rotation.
      t.setOrigin(btVector3(p[0], p[1], p[2]) + part.offset);
      part.object->setWorldTransform(t);
      // Bullet reads a kinematic body's pose back from its motion state when it steps, so without
      // this the step would restore the old place.
      if (auto* rigid = btRigidBody::upcast(part.object.get()); rigid && rigid->getMotionState())
        rigid->getMotionState()->setWorldTransform(t);
    }
    DrivePlayer();
    accumulator_ += dt;
    // The remainder carries over to the next frame. With dt = 1/60 the first frame runs no step
    // (0.0167), the second runs one (0.0333) and leaves 0.0133.
    while (accumulator_ >= FIXED_STEP) {
      accumulator_ -= FIXED_STEP;
      // Runs before each step because the step before has moved the player; its triggers are thus
      // tested where that step left the body.
      FollowPlayer();
      // Zero substeps makes Bullet take the time as exactly one step, leaving the accumulating to
      // the loop here.
      dynamics_->stepSimulation(FIXED_STEP, 0, FIXED_STEP);
      CollectPairs();
    }
  }

 private:
  // One simulated collider: its object, and what moves it.
  struct Part {
    // Declared before the object, which points at the shape and the motion state, so that both
    // outlive it on destruction.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    // Index into the plan's agents and crowdIndex_; -1 when no agent moves the part.
    int agent = -1;
    // Index into the plan's bodies; -1 for a static collider.
    int body = -1;
    btVector3 offset{0, 0, 0};  // from the agent's feet or the dynamic body
  };

  // Pairs as the engine keeps them: never two static colliders, never two parts of one body;
  // a trigger meets anything that moves, two solids meet when one of them is dynamic. Two
  // triggers meet only when one of them is heard (a heap of coins is not tested coin by coin).
  struct PairRule : btOverlapFilterCallback {
    // Reads the tags AddPart sets: user index is the body (-1 static), index 2 is 1 on the
    // simulated solid, index 3 is 1 on a heard collider. An agent's solid against a static wall
    // gives no pair, the player's solid against the same wall does. Once installed, this rule
    // replaces Bullet's check of filter groups and masks.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      const int bodyA = a->getUserIndex(), bodyB = b->getUserIndex();
      if (bodyA < 0 && bodyB < 0) return false;
      if (bodyA == bodyB) return false;
      const bool triggerA = !a->hasContactResponse(), triggerB = !b->hasContactResponse();
      if (triggerA && triggerB) return a->getUserIndex3() == 1 || b->getUserIndex3() == 1;
      if (triggerA || triggerB) return true;
      return a->getUserIndex2() == 1 || b->getUserIndex2() == 1;
    }
  };

  static btVector3 Bt(engine::Vector3 v) { return {v.x, v.y, v.z}; }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // The engine's crowd settings: the same neighbourhood, path optimisation and avoidance.
  bool BuildCrowd() {
    crowd_ = dtAllocCrowd();
    const int capacity = std::max<int>(64, static_cast<int>(plan_.agents.size()));
    if (!crowd_->init(capacity, 2.0f, navMesh_.mesh())) return Fail("crowd");
    // Agents are added with a zeroed avoidance type, so slot 0 is the one they all use.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    for (size_t i = 0; i < plan_.agents.size(); ++i) {
      const FloorPlan::Agent& a = plan_.agents[i];
      dtCrowdAgentParams p{};
      p.radius = a.radius;
      p.height = a.height;
      p.maxAcceleration = a.acceleration;
      // A standing agent cannot move, yet stays in the crowd as a neighbour the walkers have to
      // get round.
      p.maxSpeed = a.walking ? a.speed : 0.0f;
      p.collisionQueryRange = a.radius * 12.0f;
      p.pathOptimizationRange = a.radius * 30.0f;
      p.separationWeight = 2.0f;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
      if (a.walking) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      float feet[3] = {a.feet.x, a.feet.y, a.feet.z};
      // Snaps the feet in place; when no polygon is near, they keep the plan's position.
      navMesh_.Nearest(feet, feet);
      const int index = crowd_->addAgent(feet, &p);
      if (index < 0) return Fail("crowd full");
      // The crowd's index goes in at the plan's position i, so crowdIndex_, targets_ and
      // plan_.agents stay parallel.
      crowdIndex_.push_back(index);
      targets_.push_back({feet[0], feet[1], feet[2]});
      if (a.walking) Retarget(static_cast<int>(i));
    }
    return true;
  }

  // Sends one agent to a random place. The place is snapped to the mesh first, because the crowd
  // wants a polygon with the point, and the snapped point is what Frame measures arrival against.
  void Retarget(int agent) {
    if (plan_.places.empty()) return;
    const engine::Vector3 place = plan_.places[Pick(plan_.places.size())];
    float target[3] = {place.x, place.y, place.z};
    const dtPolyRef polygon = navMesh_.Nearest(target, target);
    targets_[static_cast<size_t>(agent)] = {target[0], target[1], target[2]};
    if (polygon) crowd_->requestMoveTarget(crowdIndex_[static_cast<size_t>(agent)], polygon, target);
  }

  // `count` must not be 0, or count - 1 would wrap round; both callers return early when there are
  // no places.
  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

  void BuildPhysics() {
    // Set before any collider is added, since pairs are filtered as they enter the cache.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&rule_);
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the boxes of active objects only, so whatever moves has to stay awake;
    // AddPart sees to that.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getSolverInfo().m_numIterations = 6;
    for (const FloorPlan::Collider& c : plan_.colliders) AddPart(c);
  }

  void AddPart(const FloorPlan::Collider& c) {
    Part part;
    part.body = c.body;
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(Bt(c.center));
    switch (c.shape) {
      case FloorPlan::Shape::Box:
        part.shape = std::make_unique<btBoxShape>(Bt(c.halfExtents));
        pose.setRotation(btQuaternion(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w));
        break;
      case FloorPlan::Shape::Capsule:
        // Bullet takes the length between the cap centres: radius 0.3 and segment 1.0 stand 1.6
        // tall.
        part.shape = std::make_unique<btCapsuleShape>(c.radius, c.segment);
        // Bullet's capsule lies along Y, so this turns Y onto the captured axis, which must be of
        // unit length.
        pose.setRotation(shortestArcQuat(btVector3(0, 1, 0), Bt(c.axis)));
        break;
      case FloorPlan::Shape::Sphere:
        part.shape = std::make_unique<btSphereShape>(c.radius);
        break;
    }
    const FloorPlan::Body* body = c.body >= 0 ? &plan_.bodies[static_cast<size_t>(c.body)] : nullptr;
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (!body) {
      part.object = std::make_unique<btCollisionObject>();
      part.object->setCollisionShape(part.shape.get());
      part.object->setWorldTransform(pose);
      part.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      part.object->setUserIndex(-1);
      part.object->setUserIndex3(c.heard ? 1 : 0);
      dynamics_->addCollisionObject(part.object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
      parts_.push_back(std::move(part));
      return;
    }
    part.agent = body->agent;
    if (body->agent >= 0) {
      const FloorPlan::Agent& a = plan_.agents[static_cast<size_t>(body->agent)];
      // Measured from the captured feet: a centre at (2, 0.9, 3) over feet at (2, 0, 3) gives (0,
      // 0.9, 0), added to the agent's position each frame.
      part.offset = Bt(c.center - a.feet);
    } else {
      part.offset = Bt(c.center - body->position);
    }
    // The dynamic body's solid is simulated; everything else on a body is carried along.
    const bool simulated = body->dynamic && !c.trigger && player_ < 0;
    // Only the first solid found on a dynamic body gets mass, as player_ is set from then on. Mass
    // 0 keeps gravity and impulses from moving the others.
    const btScalar mass = simulated ? 1.0f : 0.0f;
    part.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, part.motion.get(), part.shape.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    if (simulated) {
      // Contacts can push the player but not tip it over.
      rigid->setAngularFactor(0);
      rigid->setActivationState(DISABLE_DEACTIVATION);
      player_ = static_cast<int>(parts_.size());
    } else {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      // Set before the body is added, because Bullet puts a massless body to sleep on adding
      // unless this state is in force.
      rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    // Added to the flags the constructor chose from the mass, not put in their place.
    rigid->setCollisionFlags(rigid->getCollisionFlags() | flags);
    rigid->setUserIndex(c.body);
    rigid->setUserIndex2(simulated ? 1 : 0);
    rigid->setUserIndex3(c.heard ? 1 : 0);
    dynamics_->addRigidBody(rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    part.object = std::move(rigid);
    parts_.push_back(std::move(part));
  }

  // The player runs toward one place after another.
  void DrivePlayer() {
    if (player_ < 0 || plan_.places.empty()) return;
    auto* rigid = btRigidBody::upcast(parts_[static_cast<size_t>(player_)].object.get());
    const btVector3 at = rigid->getWorldTransform().getOrigin();
    btVector3 to = Bt(playerTarget_) - at;
    to.setY(0);
    // The counter starts at 0, so the first call picks a place before it steers. Later a new one
    // comes on arrival or after 120 calls, which frees a player stuck against something.
    if (--playerTurn_ <= 0 || to.length() < ARRIVED) {
      playerTarget_ = plan_.places[Pick(plan_.places.size())];
      playerTurn_ = PLAYER_TURN_FRAMES;
      to = Bt(playerTarget_) - at;
      to.setY(0);
    }
    // The length test avoids normalizing a zero vector. An offset of (6, 0, 8) has length 10 and
    // gives a velocity of (3, 0, 4).
    btVector3 v = to.length() > 1e-4f ? to.normalized() * PLAYER_SPEED : btVector3(0, 0, 0);
    // Keeps the vertical speed, so gravity goes on acting while the player is steered.
    v.setY(rigid->getLinearVelocity().y());
    rigid->setLinearVelocity(v);
  }

  // The player's other parts (its triggers) go where its body went.
  void FollowPlayer() {
    if (player_ < 0) return;
    const Part& player = parts_[static_cast<size_t>(player_)];
    // Taking the solid's own offset away gives the body's origin: centre (4, 1, 2) less (0, 1, 0)
    // is (4, 0, 2), and a trigger offset by (0, 0.5, 1) lands at (4, 0.5, 3).
    const btVector3 origin = player.object->getWorldTransform().getOrigin() - player.offset;
    for (Part& part : parts_) {
      if (part.body != player.body || &part == &player) continue;
      btTransform t = part.object->getWorldTransform();
      t.setOrigin(origin + part.offset);
      part.object->setWorldTransform(t);
      if (part.motion) part.motion->setWorldTransform(t);
    }
  }

  // Touching pairs of this step against the last: the enters and exits a game would hear.
  void CollectPairs() {
    next_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      // A manifold can exist while only the bounding boxes overlap; without points nothing
      // touches.
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      // One fixed order of the two pointers gives a pair the same key in every step, whichever way
      // Bullet reports it.
      if (b < a) std::swap(a, b);
      next_.emplace_back(a, b);
      // Trigger points never expire by themselves: the next step must find them again.
      if (!a->hasContactResponse() || !b->hasContactResponse()) m->clearManifold();
    }
    std::sort(next_.begin(), next_.end());
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < next_.size()) {
      // Walks two sorted lists together: last {A, B} against now {B, C} ends A, passes over B and
      // begins C, adding two events. The size tests come first so that neither list is read past
      // its end.
      if (j == next_.size() || (i < pairs_.size() && pairs_[i] < next_[j])) {
        ++events_;  // ended
        ++i;
      } else if (i == pairs_.size() || next_[j] < pairs_[i]) {
        ++events_;  // began
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
    // Swapping keeps both buffers' memory for the next step.
    pairs_.swap(next_);
  }

  // Held by reference: the plan must outlive this object.
  const FloorPlan& plan_;
  std::string error_;
  RawNavMesh navMesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<int> crowdIndex_;
  std::vector<std::array<float, 3>> targets_;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  PairRule rule_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::vector<Part> parts_;
  // Index into parts_ of the one simulated solid; -1 when the plan has none.
  int player_ = -1;
  engine::Vector3 playerTarget_{};
  int playerTurn_ = 0;
  float accumulator_ = 0;
  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  std::vector<Pair> pairs_, next_;
  long events_ = 0;
  // The fixed seed makes each run over the same plan draw the same sequence.
  std::mt19937 random_{11};
};

}  // namespace gamebench
