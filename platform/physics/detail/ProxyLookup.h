#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/detail/Proxies.h"

namespace engine {

// The collider behind a simulation object: `child` is the compound child index that contact
// points and ray hits report for a body's shape (-1 when the shape is not a compound).
inline ColliderProxy* ColliderOf(const btCollisionObject* object, int child) {
  if (object->getUserIndex() == PROXY_COLLIDER) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != PROXY_BODY) return nullptr;
  const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (child >= 0 && static_cast<size_t>(child) < body->solids.size()) return body->solids[static_cast<size_t>(child)];
  return body->solids.front();
}

// The body a simulation object moves with, or null for static colliders.
inline BodyProxy* BodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() == PROXY_BODY) return static_cast<BodyProxy*>(object->getUserPointer());
  if (object->getUserIndex() == PROXY_COLLIDER) return static_cast<ColliderProxy*>(object->getUserPointer())->body;
  return nullptr;
}

}  // namespace engine
