#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstdint>
#include <vector>

#include "platform/physics/detail/CapsuleBoxAlgorithm.h"

namespace engine {

struct ColliderProxy;

// Two colliders found overlapping in a step, at least one of them a trigger.
struct TriggerOverlap {
  ColliderProxy* a = nullptr;
  ColliderProxy* b = nullptr;
};

// The narrow phase, with trigger pairs taken out of Bullet's contact machinery: a trigger
// only needs to know whether it overlaps, which a distance test answers without contact
// manifolds (and without their stale points). Solid pairs go the usual way, capsules against
// boxes through a test of their own.
class SceneDispatcher final : public btCollisionDispatcher {
 public:
  explicit SceneDispatcher(btCollisionConfiguration* configuration);

  // Overlaps found since the last clear, one entry per pair of colliders.
  const std::vector<TriggerOverlap>& triggerOverlaps() const { return overlaps_; }
  // Called before each step.
  void ClearTriggerOverlaps() {
    overlaps_.clear();
    ++step_;
  }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b);

  std::vector<TriggerOverlap> overlaps_;
  uint64_t step_ = 1;
  CapsuleBoxAlgorithm::CreateFunc capsuleBox_;
};

}  // namespace engine
