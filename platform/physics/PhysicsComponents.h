#pragma once

namespace engine {

class ComponentRegistry;

// Registers the colliders and the rigid body, with the fields templates give them:
//   BoxCollider      center, size, isTrigger, friction, bounciness
//   SphereCollider   center, radius, isTrigger, friction, bounciness
//   CapsuleCollider  center, radius, height, direction (0 x, 1 y, 2 z), isTrigger, friction, bounciness
//   MeshCollider     center, vertices, triangles, isTrigger, friction, bounciness
//   RigidBody        mass, isKinematic, useGravity, constraints, drag, angularDrag
// `constraints` is a list of RigidbodyConstraints names, e.g. ["FreezeRotation", "FreezePositionY"].
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
