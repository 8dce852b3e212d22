#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/detail/ContactEvent.h"
#include "platform/physics/detail/SceneDispatcher.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {

class SimulationWorld;
struct ColliderProxy;

// Keeps the set of touching collider pairs from one step to the next and reports what
// changed. Pairs are kept sorted by the colliders' keys, so events come in a fixed order.
class ContactTracker {
 public:
  // Reads the solid manifolds and trigger overlaps of the step that just ran and appends
  // exits, then enters, to `events`.
  void Collect(const SceneDispatcher& dispatcher, const SimulationWorld& world, std::vector<ContactEvent>& events);
  // A collider leaving the simulation takes its pairs along without exit events.
  void Forget(uint64_t colliderKey);
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t a = 0, b = 0;
    Ref<Collider> colliderA, colliderB;
    bool trigger = false;
  };
  // One contact point of a pair, as a manifold reported it.
  struct Touch {
    uint64_t a = 0, b = 0;
    ColliderProxy* proxyA = nullptr;
    ColliderProxy* proxyB = nullptr;
    const btPersistentManifold* manifold = nullptr;  // null for trigger overlaps
    int point = 0;
    bool flipped = false;  // the manifold's first object is b
    bool trigger = false;
  };

  void GatherTouches(const SceneDispatcher& dispatcher, const SimulationWorld& world);
  void AddTouch(ColliderProxy* p0, ColliderProxy* p1, const btPersistentManifold* manifold, int point, bool trigger);
  ContactEvent EnterEvent(size_t first, size_t end) const;
  static ContactEvent ExitEvent(const Pair& pair);

  std::vector<Pair> pairs_;
  std::vector<Pair> next_;
  std::vector<Touch> touches_;
};

}  // namespace engine
