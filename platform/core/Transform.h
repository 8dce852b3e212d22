#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, with the world pose
// derived through the parents. World values are cached and recomputed only after a change
// somewhere up the chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  // Re-parents under `newParent` (null: the scene root). With `worldPositionStays` the world
  // pose is kept and the local values change; without it the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  // Whether this transform or one above it changed parents after the world's hierarchy version
  // `version`: only then can what lies above it differ from what it was at that version.
  bool ReparentedSince(uint64_t version) const;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  // The same for a rotation already normalised exactly as SetLocalRotation would normalise it
  // (`q == r.Normalized()` for the rotation `r` meant): the work is not done twice.
  void SetLocalRotationNormalized(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());

  // Moves on whenever this transform's world pose may have changed since it was last read (its
  // own or a parent's edit): physics and rendering compare it to know what to resync.
  uint64_t poseVersion() const {
    if (dirty_) UpdateWorld();
    return version_;
  }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  // Side by side, in the first line of the object: what a look for moved poses reads.
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
  uint64_t reparentedAt_ = 0;  // the world's hierarchy version of its last change of parent
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};

  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
