#include "platform/physics/detail/PairFilter.h"

#include "platform/physics/detail/ProxyLookup.h"

namespace engine {

namespace {

bool IsTrigger(const btCollisionObject* object) { return !object->hasContactResponse(); }

bool IsDynamic(const BodyProxy* body) { return body && !body->kinematic; }

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const BodyProxy* bodyA = BodyOf(a);
  const BodyProxy* bodyB = BodyOf(b);
  if (!bodyA && !bodyB) return false;
  if (bodyA == bodyB) return false;
  if (IsTrigger(a) || IsTrigger(b)) return true;
  return IsDynamic(bodyA) || IsDynamic(bodyB);
}

}  // namespace engine
