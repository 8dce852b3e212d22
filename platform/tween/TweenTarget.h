#pragma once

#include "platform/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// What a tween animates: the key by which it is found (a transform, a component, any shared
// object such as a material) and the scene entity whose destruction ends it at once.
// Asking for a scene object's tweens finds every tween bound to it: its transform's and its
// components' as well.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const Transform& transform);    // NOLINT: implicit, so any of these can be passed
  TweenTarget(const GameObject& object);      // NOLINT
  TweenTarget(const Component& component);    // NOLINT
  TweenTarget(const Transform* transform);    // NOLINT
  TweenTarget(const GameObject* object);      // NOLINT
  TweenTarget(const Component* component);    // NOLINT
  // Something that is not a scene entity (a material): found by it, bound to nothing.
  static TweenTarget Key(const void* key);
  // The same, bound to the component that keeps it (a material to its renderer).
  static TweenTarget Shared(const void* key, const Component& owner);

  const void* key() const { return key_; }
  // The entity whose destruction kills the tween, and the scene object it belongs to.
  EntityId bound() const { return bound_; }
  EntityId object() const { return object_; }
  bool IsSet() const { return key_ != nullptr; }

  // True when a tween bound to `tween` is one this query asks for.
  bool Matches(const TweenTarget& tween) const;

 private:
  const void* key_ = nullptr;
  EntityId bound_{};
  EntityId object_{};
  bool wholeObject_ = false;  // a query by scene object reaches its transform and components
};

}  // namespace engine
