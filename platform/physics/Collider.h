#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
struct ColliderProxy;

enum class ColliderKind { Box, Capsule, Sphere, Mesh };

// Base of the collision shapes. A collider belongs to the nearest RigidBody on its object or
// an ancestor; with none it is static and follows its transform when code moves it. Sizes are
// in the object's local space and follow its lossy scale.
//
// Contacts: while it is enabled on an active object the collider takes part in the simulation.
// Disabling it, deactivating its object or destroying it ends its contacts at once without an
// exit event on either side; touching again later sends a fresh enter event.
class Collider : public Component {
 public:
  ~Collider() override;

  virtual ColliderKind kind() const = 0;

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // Combined by multiplication with the other side's values.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The rigid body this collider moves with, or null when it is static.
  RigidBody* attachedRigidbody() const;
  // World axis-aligned bounds of the shape as the transform places it now.
  Bounds bounds() const;
  // The collider's own frame in the world: its centre, with the object's rotation.
  Vector3 worldCenter() const;
  // The surface as world-space triangles, three points each, appended to `out`; curved shapes
  // are tessellated, and (b - a) x (c - a) of each triangle points out of the shape.
  virtual void AppendWorldTriangles(std::vector<Vector3>& out) const = 0;
  // True while the collider is part of the simulation (enabled on an active object).
  bool isSimulated() const { return proxy_ != nullptr; }

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Subclasses call this whenever their geometry changes.
  void GeometryChanged();
  // The world-space points whose box is the collider's bounds.
  virtual void AppendWorldExtremes(std::vector<Vector3>& out) const = 0;

 private:
  friend class PhysicsWorld;
  friend class PhysicsScene;
  Vector3 center_{};
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  ColliderProxy* proxy_ = nullptr;  // owned by the PhysicsWorld
};

}  // namespace engine
