#pragma once

#include <vector>

#include "platform/physics/RaycastHit.h"

class btCollisionWorld;

namespace engine {

// Every collider along the ray, one hit per collider, nearest first, into `out` (cleared).
// Colliders holding the origin count as hit at distance 0.
void CastRayAll(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance, bool queryTriggers,
                std::vector<RaycastHit>& out);

}  // namespace engine
