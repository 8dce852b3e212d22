#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// How AddForce and AddTorque read their vector: a force (mass-scaled, over the step), an
// acceleration (over the step), an impulse (mass-scaled, at once) or a velocity change (at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Freezing of world axes; the values are bit flags and combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// Makes its object (and the colliders on it and its descendants without a body of their own)
// move under the simulation. A dynamic body writes its pose to the transform after every step;
// moving the transform by code teleports it. A kinematic body follows its transform and pushes
// dynamic bodies out of the way. Angular values are in radians.
class RigidBody final : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  // Linear and angular damping per second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);

  // Kinematic bodies report the velocity of their last move.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // World pose of the object; the move methods set the transform (kinematic bodies follow it
  // on the next step).
  Vector3 position() const;
  Quaternion rotation() const;
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // True while the body is part of the simulation (enabled on an active object).
  bool isSimulated() const { return proxy_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsScene;
  void SettingsChanged();

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  // Kept here while the body is out of the simulation, handed over when it joins.
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  BodyProxy* proxy_ = nullptr;  // owned by the PhysicsWorld
};

}  // namespace engine
