#pragma once

#include <cstddef>
#include <deque>

#include "platform/slicing/SliceInProgress.h"
#include "platform/slicing/SliceTypes.h"

namespace engine {

class SliceableBase;
class World;

// Cuts objects by planes (a world service). Every mesh renderer of the object and of its
// descendants is cut (built-in shapes as well as custom meshes; each must be closed and
// convex), and so is every listed collider, which becomes a convex MeshCollider on each piece
// with the original's trigger flag, friction, bounciness and enabled flag. Each piece is a copy
// of the whole object made by ObjectCloner, under the same parent at the same pose, so only
// registered components come along. A part lying wholly on one side stays whole in that
// piece and draws nothing (or has no collider) in the other.
//
// Components are copied through the registry that Resources holds, so one must be set.
class MeshSlicer {
 public:
  // Triangles cut per frame before the waiting requests are left for the next frame.
  static constexpr size_t DEFAULT_TRIANGLE_BUDGET = 20000;

  explicit MeshSlicer(World& world);

  // Cuts at once and returns the outcome; the original goes when data.destroyOriginal says so.
  SliceResult Slice(const SliceData& data);
  // The same with every collider of the object and its descendants.
  SliceResult Slice(GameObject& object, const Plane& plane);

  // A cut for SliceableBase: asks its data hook now and cuts later (see SliceableBase).
  void Request(SliceableBase& sliceable, const Plane& plane, SliceCallback callBack);
  size_t pendingCount() const { return jobs_.size(); }
  void SetTriangleBudget(size_t trianglesPerFrame) { budget_ = trianglesPerFrame; }

 private:
  struct Job {
    Ref<SliceableBase> sliceable;
    SliceData data;
    SliceCallback callBack;
    Ref<SliceInProgress> marker;
  };
  void RunJobs();
  // Cuts and builds the pieces, leaving the original; adds the triangles cut to `triangles`.
  SliceResult Cut(const SliceData& data, size_t& triangles);

  World& world_;
  std::deque<Job> jobs_;
  size_t budget_ = DEFAULT_TRIANGLE_BUDGET;
};

}  // namespace engine
