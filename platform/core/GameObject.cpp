/*
 * Ties a scene object to its world, which is told of each attached component and each change of
 * activity. SetActive and a parent change share RefreshActiveInHierarchy, which compares with the
 * cached flag but does not write it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : worldRef_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry are in place before the world hears of the component.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  worldRef_.OnComponentAttached(*raw);
  return raw;
}

bool GameObject::IsLiveComponent(const Component* c) const { return !c->removed_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  // An active child under an inactive parent gives false.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  worldRef_.ActivationChanged(*this, now);
}

}  // namespace engine
