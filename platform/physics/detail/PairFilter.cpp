#include "platform/physics/detail/PairFilter.h"

#include "platform/physics/detail/ProxyLookup.h"

namespace engine {

namespace {

bool IsTrigger(const btCollisionObject* object) { return !object->hasContactResponse(); }

bool IsDynamic(const BodyProxy* body) { return body && !body->kinematic; }

// A body whose colliders are all triggers carries an empty shape: it meets nothing, so its
// pairs would only be stored and cleaned up again. A heap of coins at the desk (a body and a
// trigger each) would otherwise keep thousands of them, all found again whenever the store
// moves. A body that gains a solid is put back into the world with its new shape, and its
// pairs are looked for again then.
bool IsShapelessBody(const btCollisionObject* object) {
  return object->getUserIndex() == PROXY_BODY && object->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const BodyProxy* bodyA = BodyOf(a);
  const BodyProxy* bodyB = BodyOf(b);
  if (!bodyA && !bodyB) return false;
  if (bodyA == bodyB) return false;
  if (IsShapelessBody(a) || IsShapelessBody(b)) return false;
  if (IsTrigger(a) || IsTrigger(b)) return true;
  return IsDynamic(bodyA) || IsDynamic(bodyB);
}

}  // namespace engine
