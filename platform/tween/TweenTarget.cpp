/*
 * Builds the identity a tween is found by: a pointer key plus two entity ids, one for what ends
 * the tween and one for the scene object around it. The pointer constructors delegate to the
 * reference ones and leave null as an unset target. As a query, an unset target matches nothing.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

TweenTarget::TweenTarget(const Transform& transform)
    : key_(&transform), bound_(transform.gameObject().entityId()), object_(bound_) {}

TweenTarget::TweenTarget(const GameObject& object)
    : key_(&object), bound_(object.entityId()), object_(bound_), wholeObject_(true) {}

// Here the two ids differ: the component ends the tween, while its object's id lets a whole-object
// query reach it.
TweenTarget::TweenTarget(const Component& component)
    : key_(&component), bound_(component.entityId()), object_(component.gameObject().entityId()) {}

TweenTarget::TweenTarget(const Transform* transform) {
  if (transform) *this = TweenTarget(*transform);
}

TweenTarget::TweenTarget(const GameObject* object) {
  if (object) *this = TweenTarget(*object);
}

TweenTarget::TweenTarget(const Component* component) {
  if (component) *this = TweenTarget(*component);
}

TweenTarget TweenTarget::Key(const void* key) {
  TweenTarget t;
  t.key_ = key;
  return t;
}

TweenTarget TweenTarget::Shared(const void* key, const Component& owner) {
  TweenTarget t(owner);
  t.key_ = key;
  return t;
}

// The widening is one-way: a query by object reaches its components' tweens, but a query by
// component misses tweens bound to the object.
bool TweenTarget::Matches(const TweenTarget& tween) const {
  if (!key_) return false;
  if (tween.key_ == key_) return true;
  return wholeObject_ && tween.object_ == object_;
}

}  // namespace engine
