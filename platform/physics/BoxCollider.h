/*
 * A box collider that stores only its size and works out the world box from the transform on each
 * call.
 */
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Box; }

  // Full edge lengths in the object's local space.
  Vector3 size() const { return size_; }
  // Change the size through here, so that GeometryChanged is called.
  void SetSize(Vector3 size);

  WorldBox worldBox() const;
  void AppendWorldTriangles(std::vector<Vector3>& out) const override;

 protected:
  void AppendWorldExtremes(std::vector<Vector3>& out) const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
