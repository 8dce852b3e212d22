#pragma once

#include <LinearMath/btTransform.h>

#include <memory>

class btCollisionShape;

namespace engine {

class Collider;

// The simulation shape of a collider at its object's current lossy scale, in the collider's
// own frame (see ColliderFrame).
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider);
// The collider's frame in the world: its centre with the object's rotation.
btTransform ColliderFrame(const Collider& collider);

}  // namespace engine
