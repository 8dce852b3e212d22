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
  void ClearTriggerOverlaps();
  // A collider leaving the simulation: its pairs go with its object.
  void Forget(ColliderProxy& proxy);

  // Bullet's walk over the pair cache (array order; the narrow phase removes nothing on the
  // way) without its callback per pair, quiet pairs passed at a glance.
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void TestTriggerPair(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b);
  void MarkQuiet(const btCollisionObject& trigger);

  std::vector<TriggerOverlap> overlaps_;
  uint64_t step_ = 1;
  // Pairs of two triggers that nobody hears carry this stamp and are passed over without a
  // look at either side. The triggers behind them are read again before every step; the first
  // that has gained a listener changes the stamp, which puts every pair back to a test.
  int quietStamp_ = 1;
  std::vector<ColliderProxy*> quiet_;
  CapsuleBoxAlgorithm::CreateFunc capsuleBox_;
};

}  // namespace engine
