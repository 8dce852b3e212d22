#include "platform/physics/detail/SceneDispatcher.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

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

// Exact overlap of two convex shapes: their cores (shapes without margins) come closer than
// the two margins together.
bool Overlap(const Part& a, const Part& b) {
  btVector3 minA, maxA, minB, maxB;
  a.shape->getAabb(a.frame, minA, maxA);
  b.shape->getAabb(b.frame, minB, maxB);
  if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) return false;
  btGjkEpaSolver2::sResults results;
  const btVector3 guess = b.frame.getOrigin() - a.frame.getOrigin();
  if (!btGjkEpaSolver2::Distance(a.shape, a.frame, b.shape, b.frame, guess, results)) return true;
  return results.distance < a.shape->getMargin() + b.shape->getMargin();
}

}  // namespace

SceneDispatcher::SceneDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&SceneDispatcher::NearCallback);
  registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox_);
  registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox_);
}

void SceneDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->hasContactResponse() && b->hasContactResponse()) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  static_cast<SceneDispatcher&>(dispatcher).TestTriggerPair(*a, *b);
}

void SceneDispatcher::TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
  ForEachPart(a, [&](const Part& partA) {
    ForEachPart(b, [&](const Part& partB) {
      if (Overlap(partA, partB)) overlaps_.push_back({partA.proxy, partB.proxy});
    });
  });
}

}  // namespace engine
