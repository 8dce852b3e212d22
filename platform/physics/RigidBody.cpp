/*
 * Holds a body's settings and velocities and passes them to its Bullet body while it is simulated.
 * Setting changes go through SettingsChanged, which requests a rebuild, while velocities are
 * written straight to the Bullet body after EnsureBuilt. Forces and torques are turned into
 * velocity changes and end in SetVelocity or SetAngularVelocity. Without a proxy, the stored
 * fields are the only state.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/Proxies.h"

namespace engine {

namespace {

Vector3 Masked(Vector3 v, Vector3 factor) { return Vector3::Scale(v, factor); }

Vector3 FactorOf(RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy, RigidbodyConstraints fz) {
  // Gives 0 for a frozen axis and 1 for a free one, so that scaling a vector by the result removes
  // the frozen parts.
  return {HasFlag(c, fx) ? 0.0f : 1.0f, HasFlag(c, fy) ? 0.0f : 1.0f, HasFlag(c, fz) ? 0.0f : 1.0f};
}

}  // namespace

RigidBody::~RigidBody() = default;

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  SettingsChanged();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
  // Writing the current mode again does not cause a rebuild.
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  SettingsChanged();
}

void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  SettingsChanged();
}

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

void RigidBody::SetFreezeRotation(bool freeze) {
  const auto rotation = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  const auto c = static_cast<uint32_t>(constraints_);
  // Only the three rotation bits (112) change, so frozen positions survive: unfreezing 116 leaves
  // 4, which is FreezePositionY.
  SetConstraints(static_cast<RigidbodyConstraints>(freeze ? c | rotation : c & ~rotation));
}

void RigidBody::SetDrag(float drag) {
  drag_ = drag;
  SettingsChanged();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  SettingsChanged();
}

Vector3 RigidBody::velocity() const {
  // A proxy alone is not enough: until its Bullet body is in the world, the stored value is the
  // one that counts.
  return proxy_ && proxy_->inWorld ? FromBt(proxy_->rigid->getLinearVelocity()) : velocity_;
}

Vector3 RigidBody::angularVelocity() const {
  return proxy_ && proxy_->inWorld ? FromBt(proxy_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetVelocity(Vector3 velocity) {
  // Stored before the early returns, so the value is kept even when no Bullet body can take it
  // yet.
  velocity_ = velocity;
  if (!proxy_) return;
  GetWorld().GetService<PhysicsWorld>().EnsureBuilt(*this);
  // proxy_ is tested again because the code does not count on it surviving EnsureBuilt. A
  // kinematic body keeps the value in its field only.
  if (!proxy_ || isKinematic_) return;
  // Frozen axes stay still whatever the caller asks for.
  proxy_->rigid->setLinearVelocity(ToBt(velocity) * proxy_->rigid->getLinearFactor());
}

void RigidBody::SetAngularVelocity(Vector3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  if (!proxy_) return;
  GetWorld().GetService<PhysicsWorld>().EnsureBuilt(*this);
  if (!proxy_ || isKinematic_) return;
  proxy_->rigid->setAngularVelocity(ToBt(angularVelocity) * proxy_->rigid->getAngularFactor());
}

// Every mode becomes a velocity change at once; a force or an acceleration counts for one
// physics step, as if applied during it.
void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  const float dt = GetWorld().time().fixedDeltaTime;
  // A mass of zero or less gives an inverse of 0, so forces and impulses then change nothing,
  // while accelerations and velocity changes still work.
  const float inverseMass = mass_ > 0.0f ? 1.0f / mass_ : 0.0f;
  Vector3 change = force;
  switch (mode) {
    case ForceMode::Force:
      // With a vector of 10, a mass of 2 and a step of 0.02, Force adds 0.1, Acceleration 0.2,
      // Impulse 5 and VelocityChange 10.
      change = force * (dt * inverseMass);
      break;
    case ForceMode::Acceleration:
      change = force * dt;
      break;
    case ForceMode::Impulse:
      change = force * inverseMass;
      break;
    case ForceMode::VelocityChange:
      break;
  }
  const Vector3 factor = FactorOf(constraints_, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
  // Adding to the current velocity lets several calls within one step accumulate. The change is
  // masked here because SetVelocity applies the axis factors only when it reaches the Bullet body,
  // not to the stored field.
  SetVelocity(velocity() + Masked(change, factor));
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic_) return;
  const float dt = GetWorld().time().fixedDeltaTime;
  Vector3 change = torque;
  // Force and Impulse are dropped while the body is not simulated, unlike in AddForce, which needs
  // only the mass. The other two modes still change the stored angular velocity.
  if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
    // Torques turn through the body's inertia, which exists once the body is built.
    if (!proxy_) return;
    GetWorld().GetService<PhysicsWorld>().EnsureBuilt(*this);
    if (!proxy_) return;
    // The world-space inverse inertia turns the torque into a change of angular velocity, so the
    // same torque spins a long body differently about each axis. Force is then scaled by the step
    // as well.
    change = FromBt(proxy_->rigid->getInvInertiaTensorWorld() * ToBt(torque));
    if (mode == ForceMode::Force) change *= dt;
  } else if (mode == ForceMode::Acceleration) {
    change = torque * dt;
  }
  const Vector3 factor = FactorOf(constraints_, RigidbodyConstraints::FreezeRotationX,
                                  RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
  SetAngularVelocity(angularVelocity() + Masked(change, factor));
}

Vector3 RigidBody::position() const { return transform().position(); }
Quaternion RigidBody::rotation() const { return transform().rotation(); }
// Both move calls only write the transform; the simulation picks the new pose up at its next sync.
void RigidBody::MovePosition(Vector3 position) { transform().SetPosition(position); }
void RigidBody::MoveRotation(Quaternion rotation) { transform().SetRotation(rotation); }

void RigidBody::OnEnable() { GetWorld().GetService<PhysicsWorld>().Add(*this); }

void RigidBody::OnDisable() {
  if (proxy_) GetWorld().GetService<PhysicsWorld>().Remove(*this);
}

void RigidBody::OnDestroy() {
  if (proxy_) GetWorld().GetService<PhysicsWorld>().Remove(*this);
}

void RigidBody::SettingsChanged() {
  if (proxy_) GetWorld().GetService<PhysicsWorld>().Rebuild(*this);
}

}  // namespace engine
