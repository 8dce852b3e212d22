/*
 * Holds the settings that collision shapes share and keeps the PhysicsWorld in step with them.
 * Enabling adds the collider, disabling or destroying removes it, and the setters for centre,
 * friction and bounciness end in GeometryChanged, which requests a rebuild. While proxy_ is null
 * the collider is out of the simulation, so a setter just stores its value.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace engine {

Collider::~Collider() = default;

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  GeometryChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  // A collider that changes side rejoins the simulation: its contacts start over.
  if (proxy_) {
    PhysicsWorld& physics = GetWorld().GetService<PhysicsWorld>();
    physics.Remove(*this);
    physics.Add(*this);
  }
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  GeometryChanged();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  GeometryChanged();
}

RigidBody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object, so the nearest simulated body wins; a disabled
  // one is passed over in favour of an ancestor's.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (RigidBody* body : t->gameObject().GetComponents<RigidBody>())
      if (body->isSimulated()) return body;
  return nullptr;
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

Bounds Collider::bounds() const {
  std::vector<Vector3> points;
  AppendWorldExtremes(points);
  // A shape without points, such as a mesh with no vertices, gets a zero-size box at the object's
  // position.
  if (points.empty()) return {transform().position(), {}};
  Bounds b{points[0], {}};
  for (size_t i = 1; i < points.size(); ++i) b.Encapsulate(points[i]);
  return b;
}

void Collider::OnEnable() { GetWorld().GetService<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (proxy_) GetWorld().GetService<PhysicsWorld>().Remove(*this);
}

void Collider::OnDestroy() {
  if (proxy_) GetWorld().GetService<PhysicsWorld>().Remove(*this);
}

void Collider::GeometryChanged() {
  if (proxy_) GetWorld().GetService<PhysicsWorld>().Rebuild(*this);
}

}  // namespace engine
