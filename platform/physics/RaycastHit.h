#pragma once

#include "platform/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

// One hit of a ray cast. The pointers stay valid until the end of the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  RigidBody* rigidbody = nullptr;    // the collider's body, or null when it is static
  Vector3 point{};
  Vector3 normal{};
  float distance = 0.0f;
};

}  // namespace engine
