#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace engine {

// One change of contact between two colliders, found by a step and delivered after it.
struct ContactEvent {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  Kind kind = Kind::TriggerEnter;
  Ref<Collider> a;
  Ref<Collider> b;
  std::vector<ContactPoint> points;  // as seen from a: normals point from b towards a
  Vector3 velocityA{};
  Vector3 velocityB{};
};

}  // namespace engine
