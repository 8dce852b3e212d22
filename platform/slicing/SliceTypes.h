#pragma once

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"
#include "platform/physics/Collider.h"

namespace engine {

// What the mesh slicer reports for a cut. The pieces are full copies of the object (its
// descendants and components included), one on each side of the plane; both are empty when
// the object was not cut (a degenerate plane, a plane that misses the meshes, an object gone).
struct SliceResult {
  bool isCut = false;
  Ref<GameObject> negative;  // the piece behind the plane (against its normal)
  Ref<GameObject> positive;  // the piece in front of it
};

using SliceCallback = std::function<void(const SliceResult&)>;

// What to cut: every mesh renderer of `object` and its descendants, and these colliders, by a
// plane in world space. Colliders not listed are copied to both pieces unchanged. Meshes are
// taken as static (not skinned).
struct SliceData {
  Ref<GameObject> object;
  Plane plane;
  std::vector<Ref<Collider>> colliders;
  // The original goes once its pieces exist (after the finish hook of a requested cut).
  bool destroyOriginal = true;
};

}  // namespace engine
