#include "platform/physics/detail/SceneDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <initializer_list>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/ProxyLookup.h"

namespace engine {

namespace {

// One collider of a simulation object, placed in the world.
struct Part {
  ColliderProxy* proxy;
  const btConvexShape* shape;
  btTransform frame;
};

// The convex colliders behind a simulation object: itself, or each solid of a body.
template <class Visit>
void ForEachPart(const btCollisionObject& object, Visit&& visit) {
  const btTransform& world = object.getWorldTransform();
  if (object.getUserIndex() == PROXY_COLLIDER) {
    auto* proxy = static_cast<ColliderProxy*>(object.getUserPointer());
    if (proxy->shape->isConvex()) visit(Part{proxy, static_cast<const btConvexShape*>(proxy->shape.get()), world});
    return;
  }
  if (object.getUserIndex() != PROXY_BODY) return;
  const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
  const btCollisionShape* root = object.getCollisionShape();
  for (size_t i = 0; i < body->solids.size(); ++i) {
    ColliderProxy* proxy = body->solids[i];
    if (!proxy->shape->isConvex()) continue;
    // A body whose shape is one collider's own shape has it at the body frame.
    btTransform frame = root == proxy->shape.get() ? world : world * proxy->localToBody;
    visit(Part{proxy, static_cast<const btConvexShape*>(proxy->shape.get()), frame});
  }
}

// Spheres and capsules are a point or a segment grown by their margin (their radius): the
// core of one, in the world, from `from` to `to`. False for other shapes.
bool CoreSegment(const Part& part, btVector3& from, btVector3& to) {
  switch (part.shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      from = to = part.frame.getOrigin();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(part.shape);
      btVector3 end(0, 0, 0);
      end[capsule->getUpAxis()] = capsule->getHalfHeight();
      from = part.frame * -end;
      to = part.frame * end;
      return true;
    }
    default:
      return false;
  }
}

// The squared distance between the nearest points of segments p0-p1 and q0-q1: the nearest
// point on the first for the unclamped best of the second, each clamped to its segment and
// the other one recomputed when the clamp moved it.
btScalar SegmentsSquaredDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
  if (a <= SIMD_EPSILON) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= SIMD_EPSILON) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denominator = a * e - b * b;
      s = denominator > 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// The squared distance from segment p0-p1 to the box of half extents `half` round the origin.
// Along the segment it is a convex sum of one quadratic per axis outside its slab, so its
// least value lies at an end, where an axis enters or leaves its slab, or at the lowest point
// of one of the pieces between.
btScalar SegmentBoxSquaredDistance(const btVector3& p0, const btVector3& p1, const btVector3& half) {
  const btVector3 d = p1 - p0;
  auto at = [&](btScalar t) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar outside = btFabs(p0[i] + d[i] * t) - half[i];
      if (outside > 0) sum += outside * outside;
    }
    return sum;
  };
  // The ends and up to six crossings in between, kept in order as they are found.
  btScalar cuts[8] = {0};
  int count = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (btScalar side : {-half[i], half[i]}) {
      const btScalar t = (side - p0[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int j = count++;
      for (; cuts[j - 1] > t; --j) cuts[j] = cuts[j - 1];
      cuts[j] = t;
    }
  }
  cuts[count++] = 1;
  btScalar best = at(0);
  for (int k = 0; k + 1 < count; ++k) {
    best = std::min(best, at(cuts[k + 1]));
    // The piece between two cuts: which axes are outside, and on which side.
    const btScalar middle = (cuts[k] + cuts[k + 1]) * 0.5f;
    btScalar curve = 0, slope = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = p0[i] + d[i] * middle;
      if (btFabs(x) <= half[i]) continue;
      const btScalar wall = x > 0 ? half[i] : -half[i];
      curve += d[i] * d[i];
      slope += d[i] * (p0[i] - wall);
    }
    if (curve <= 0) continue;
    const btScalar lowest = -slope / curve;
    if (lowest > cuts[k] && lowest < cuts[k + 1]) best = std::min(best, at(lowest));
  }
  return best;
}

// Exact overlap of two convex shapes: their cores (shapes without margins) come closer than
// the two margins together. Round cores against each other or a box are measured directly,
// the rest by GJK.
bool Overlap(const Part& a, const Part& b) {
  btVector3 minA, maxA, minB, maxB;
  a.shape->getAabb(a.frame, minA, maxA);
  b.shape->getAabb(b.frame, minB, maxB);
  if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) return false;
  const btScalar reach = a.shape->getMargin() + b.shape->getMargin();
  btVector3 a0, a1, b0, b1;
  const bool roundA = CoreSegment(a, a0, a1), roundB = CoreSegment(b, b0, b1);
  if (roundA && roundB) return SegmentsSquaredDistance(a0, a1, b0, b1) < reach * reach;
  const bool boxA = a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if ((boxA && roundB) || (roundA && boxB)) {
    const Part& box = boxA ? a : b;
    const btVector3& half = static_cast<const btBoxShape*>(box.shape)->getHalfExtentsWithoutMargin();
    const btVector3 from = box.frame.invXform(boxA ? b0 : a0), to = box.frame.invXform(boxA ? b1 : a1);
    return SegmentBoxSquaredDistance(from, to, half) < reach * reach;
  }
  btGjkEpaSolver2::sResults results;
  const btVector3 guess = b.frame.getOrigin() - a.frame.getOrigin();
  if (!btGjkEpaSolver2::Distance(a.shape, a.frame, b.shape, b.frame, guess, results)) return true;
  return results.distance < reach;
}

// Colliders and bodies take no part in the contacts they report; any other component may.
bool Answers(const GameObject& object) {
  for (const auto& c : object.components())
    if (!dynamic_cast<const Collider*>(c.get()) && !dynamic_cast<const RigidBody*>(c.get())) return true;
  return false;
}

// Whether anything can hear the contacts of a trigger: a component of its object or of its
// body's object, the ones contacts are delivered to. Looked at once a step, and read again
// only when one of those component lists has changed.
bool Heard(const btCollisionObject& trigger, uint64_t step) {
  if (trigger.getUserIndex() != PROXY_COLLIDER) return true;
  auto& proxy = *static_cast<ColliderProxy*>(trigger.getUserPointer());
  if (proxy.heardInStep == step) return proxy.hears;
  proxy.heardInStep = step;
  const GameObject* objects[2] = {&proxy.collider->gameObject(), proxy.body ? &proxy.body->body->gameObject() : nullptr};
  if (objects[1] == objects[0]) objects[1] = nullptr;
  bool known = true;
  for (int i = 0; i < 2; ++i) {
    const GameObject* object = objects[i];
    const size_t count = object ? object->components().size() : 0;
    const void* last = count ? object->components().back().get() : nullptr;
    ColliderProxy::Hearing& seen = proxy.heard[i];
    if (seen.object == object && seen.count == count && seen.last == last) continue;
    seen = {object, count, last};
    known = false;
  }
  if (!known) proxy.hears = (objects[0] && Answers(*objects[0])) || (objects[1] && Answers(*objects[1]));
  return proxy.hears;
}

}  // namespace

SceneDispatcher::SceneDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&SceneDispatcher::NearCallback);
  registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox_);
  registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox_);
}

void SceneDispatcher::ClearTriggerOverlaps() {
  overlaps_.clear();
  ++step_;
  bool heardNow = false;
  for (ColliderProxy* proxy : quiet_) heardNow = Heard(*proxy->object, step_) || heardNow;
  if (!heardNow) return;
  for (ColliderProxy* proxy : quiet_) proxy->quiet = false;
  quiet_.clear();
  ++quietStamp_;
}

void SceneDispatcher::Forget(ColliderProxy& proxy) {
  if (!proxy.quiet) return;
  proxy.quiet = false;
  quiet_.erase(std::find(quiet_.begin(), quiet_.end(), &proxy));
}

void SceneDispatcher::MarkQuiet(const btCollisionObject& trigger) {
  auto& proxy = *static_cast<ColliderProxy*>(trigger.getUserPointer());
  if (proxy.quiet) return;
  proxy.quiet = true;
  quiet_.push_back(&proxy);
}

void SceneDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                btDispatcher* dispatcher) {
  if (info.m_deterministicOverlappingPairs) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
    return;
  }
  btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i)
    if (pairs[i].m_internalTmpValue != quietStamp_) NearCallback(pairs[i], *this, info);
}

void SceneDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->hasContactResponse() && b->hasContactResponse()) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  static_cast<SceneDispatcher&>(dispatcher).TestTriggerPair(pair, *a, *b);
}

void SceneDispatcher::TestTriggerPair(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b) {
  // Two triggers move nothing, so where neither side can hear them (coins lying in a heap) their
  // overlap is not worth a test. The pair itself stays, keeping the order the solver sees, and
  // a listener added later hears the overlap from its next step on.
  if (!a.hasContactResponse() && !b.hasContactResponse() && !Heard(a, step_) && !Heard(b, step_)) {
    // The pair's spare field (unused by the hashed pair cache, zero in a new pair) marks it
    // quiet. Only a collider's own object can be an unheard trigger (a body is always heard).
    pair.m_internalTmpValue = quietStamp_;
    MarkQuiet(a);
    MarkQuiet(b);
    return;
  }
  ForEachPart(a, [&](const Part& partA) {
    ForEachPart(b, [&](const Part& partB) {
      if (Overlap(partA, partB)) overlaps_.push_back({partA.proxy, partB.proxy});
    });
  });
}

}  // namespace engine
