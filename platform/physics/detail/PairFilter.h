#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Decides which pairs of simulation objects are worth a contact test: a trigger and any other
// collider when at least one side moves with a body; two solids when at least one side is
// dynamic. Never two parts of the same body, never two static colliders.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
