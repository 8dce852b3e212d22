/*
 * Keeps a tree of transforms and turns local poses into world poses on demand. Edits store local
 * values and mark the subtree dirty; a world read climbs to the nearest clean ancestor and
 * recomputes from there down. World-space setters first convert their argument through the
 * parent's world pose. Each tree edit must keep a child's parent_ and its parent's children_ in
 * step, since lookups erase by position without checking that the child was found.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // A root also reports 0, so the result alone does not tell it from a first child.
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, when the list is one shorter: among 4 siblings, index 9 becomes 3,
  // the last place. SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      // The first match wins and there is no backtracking: for "a/b" with two children named "a",
      // only the first is searched for "b".
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and gives null, not the transform itself.
  return const_cast<Transform*>(at == this ? nullptr : at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as its own child; SetParent needs that to
  // refuse parenting to itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp{};
  Quaternion wr{};
  Vector3 ws{};
  // Read before detaching, while the world pose still comes from the old parent.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  DetachFromParent();
  parent_ = newParent;
  reparentedAt_ = ++owner_.worldRef_.hierarchyVersion_;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      Quaternion pr = parent_->rotation();
      Vector3 ps = parent_->lossyScale();
      // Solves parent rotation * local = world rotation for the local part.
      localRotation_ = (Quaternion::Inverse(pr) * wr).Normalized();
      localPosition_ = parent_->InverseTransformPoint(wp);
      // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
      // is zero, the world value is stored as it is.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                     ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  owner_.OnParentChanged();
}

bool Transform::ReparentedSince(uint64_t version) const {
  // A stamp equal to `version` counts as already seen: after a move stamped 7, asking with 6 gives
  // true and with 7 false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t->reparentedAt_ > version) return true;
  return false;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}
void Transform::SetLocalRotationNormalized(Quaternion q) {
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  // A dirty transform has only dirty descendants (a world pose is brought up to date from the
  // root down), so the walk stops at the first one already dirty: a figure whose root moved
  // costs one walk a frame however many of its parts are posed after.
  if (dirty_) return;
  dirty_ = true;
  // Counts changes from clean to dirty, not edits: a second edit before a world read adds nothing.
  ++owner_.worldRef_.poseMarks_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    // With an unrotated parent at x = 10 and scale 2, local x = 3 lands at 10 + 2 * 3 = 16.
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
  // Moves once per recompute, so several edits between two reads advance it by one.
  ++version_;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  // Both conversions use only the parent's pose, so their order does not matter, and the second
  // finds this transform already dirty and walks no children.
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  UpdateWorld();
  Vector3 v = Quaternion::Inverse(worldRotation_) * (world - worldPosition_);
  // A zero scale flattens its axis, so no local coordinate can be recovered there; 0 avoids the
  // division.
  auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {safe(v.x, worldScale_.x), safe(v.y, worldScale_.y), safe(v.z, worldScale_.z)};
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

}  // namespace engine
