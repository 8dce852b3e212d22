#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"

namespace engine {

// The radius follows the largest axis of the object's lossy scale.
class SphereCollider final : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Sphere; }

  float radius() const { return radius_; }
  void SetRadius(float radius);

  WorldSphere worldSphere() const;
  void AppendWorldTriangles(std::vector<Vector3>& out) const override;

 protected:
  void AppendWorldExtremes(std::vector<Vector3>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
