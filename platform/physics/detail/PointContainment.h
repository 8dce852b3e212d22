#pragma once

#include "platform/math/Vector.h"

namespace engine {

class Collider;

// Whether a world point lies inside the collider's shape or within `tolerance` of it.
bool ContainsPoint(const Collider& collider, Vector3 point, float tolerance);

}  // namespace engine
