#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
  Vector3 point{};
  Vector3 normal{};         // points from the other collider towards this one
  float separation = 0.0f;  // negative while penetrating
};

// A solid contact as seen from one side. The pointers are valid during the call only: keep
// Ref handles for anything needed later.
struct Collision {
  Collider* collider = nullptr;        // the other side's collider
  GameObject* gameObject = nullptr;    // the object of the other side's collider
  RigidBody* rigidbody = nullptr;      // the other side's body, or null when it is static
  Collider* thisCollider = nullptr;    // this side's collider of the pair
  Vector3 relativeVelocity{};          // of the other side relative to this one
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
