#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"

namespace engine {

// A capsule along one local axis: `height` is the full length including both caps.
class CapsuleCollider final : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  ColliderKind kind() const override { return ColliderKind::Capsule; }

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  WorldCapsule worldCapsule() const;
  void AppendWorldTriangles(std::vector<Vector3>& out) const override;

 protected:
  void AppendWorldExtremes(std::vector<Vector3>& out) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = Y;
};

}  // namespace engine
