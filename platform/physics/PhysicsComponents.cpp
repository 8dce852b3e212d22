/*
 * Describes the physics components to the ComponentRegistry, so that their fields can be read and
 * written by name. Each component is registered under its type name and then given properties,
 * each a getter paired with a setter. Writes therefore go through the same setters as code does,
 * including their rebuild requests. Colliders get their common fields from ColliderFields first
 * and add their own after it.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

namespace {

// Only single bits are listed, in the order ConstraintList reports them. Adding a combined value
// here would make the same axis appear twice in the output.
constexpr RigidbodyConstraints SINGLE_FLAGS[] = {
    RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
    RigidbodyConstraints::FreezePositionZ, RigidbodyConstraints::FreezeRotationX,
    RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ};

// Data files list the frozen axes; the body keeps them as one set of bits.
std::vector<RigidbodyConstraints> ConstraintList(const RigidBody& body) {
  // Combined values come back split up: FreezeRotation is 112, so it is listed as FreezeRotationX
  // (16), FreezeRotationY (32) and FreezeRotationZ (64).
  std::vector<RigidbodyConstraints> out;
  for (RigidbodyConstraints flag : SINGLE_FLAGS)
    if (HasFlag(body.constraints(), flag)) out.push_back(flag);
  return out;
}

void SetConstraintList(RigidBody& body, const std::vector<RigidbodyConstraints>& list) {
  // The list replaces the old constraints rather than adding to them, and an empty list clears
  // them. Order and duplicates do not matter because the flags are joined with |: FreezeRotation
  // (112) with FreezePositionY (4) gives 116.
  RigidbodyConstraints all = RigidbodyConstraints::None;
  for (RigidbodyConstraints flag : list) all = all | flag;
  body.SetConstraints(all);
}

// The fields every collider shares, for one concrete type.
template <class C>
TypeBuilder<C>& ColliderFields(TypeBuilder<C>& type) {
  // The accessors belong to the base class but are registered on the builder of the concrete type
  // C. The chain's result is returned so that the caller can go on adding that type's own
  // properties.
  return type.Property("center", &Collider::center, &Collider::SetCenter)
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("friction", &Collider::friction, &Collider::SetFriction)
      .Property("bounciness", &Collider::bounciness, &Collider::SetBounciness);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // The combined names let a list use one entry for several axes, though ConstraintList itself
  // reports single axes only.
  registry.RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                              {{"None", RigidbodyConstraints::None},
                                               {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                               {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                               {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                               {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                               {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                               {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                               {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                               {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                               {"FreezeAll", RigidbodyConstraints::FreezeAll}});

  // The builder needs a name of its own because ColliderFields takes it by non-const reference.
  auto box = registry.Register<BoxCollider>("BoxCollider");
  ColliderFields(box).Property("size", &BoxCollider::size, &BoxCollider::SetSize);

  auto sphere = registry.Register<SphereCollider>("SphereCollider");
  ColliderFields(sphere).Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);

  auto capsule = registry.Register<CapsuleCollider>("CapsuleCollider");
  ColliderFields(capsule)
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);

  auto mesh = registry.Register<MeshCollider>("MeshCollider");
  // SetMesh takes both arrays together, so each setter passes the other array's current value back
  // in. The two can arrive in either order: triangles set before their vertices are kept as they
  // are, and triangles set afterwards replace the hull faces made in the meantime. SetMesh takes
  // its arguments by value, so the member passed in is copied before it is overwritten.
  ColliderFields(mesh)
      .Property(
          "vertices", [](const MeshCollider& m) { return m.vertices(); },
          [](MeshCollider& m, const std::vector<Vector3>& v) { m.SetMesh(v, m.triangles()); })
      .Property(
          "triangles", [](const MeshCollider& m) { return m.triangles(); },
          [](MeshCollider& m, const std::vector<int>& t) { m.SetMesh(m.vertices(), t); });

  // Constraints go through the two free functions above because the body stores bits while the
  // property is a list. Velocities are not registered, so they can be set from code only.
  registry.Register<RigidBody>("RigidBody")
      .Property("mass", &RigidBody::mass, &RigidBody::SetMass)
      .Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetIsKinematic)
      .Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity)
      .Property("constraints", &ConstraintList, &SetConstraintList)
      .Property("drag", &RigidBody::drag, &RigidBody::SetDrag)
      .Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag);
}

}  // namespace engine
