#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/detail/Proxies.h"

namespace engine {

// The shape a body simulates with, made from its solid colliders: one primitive on the body's
// own object is used as it is; anything else becomes a compound around the parts' mean
// centre. Sets the body's centre offset and each solid's pose in the body frame.
btCollisionShape* ChooseBodyShape(BodyProxy& body, const btTransform& objectFrame);
// Constraints, drag, gravity flag, surface and continuous collision of a built body, from
// its component; `dt` is the fixed step.
void ApplyBodySettings(BodyProxy& body, btCollisionShape& shape, float dt);

}  // namespace engine
