#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

// World-space shapes of colliders, with the object's position, rotation and lossy scale
// applied: what navigation building and debugging read.

struct WorldBox {
  Vector3 center{};
  Quaternion rotation{};
  Vector3 halfExtents{};
};

// The segment between the centres of the two end spheres; both ends coincide for a capsule
// no taller than its diameter.
struct WorldCapsule {
  Vector3 point0{};
  Vector3 point1{};
  float radius = 0.0f;
};

struct WorldSphere {
  Vector3 center{};
  float radius = 0.0f;
};

}  // namespace engine
