#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
template <class T>
struct ComponentHooks;

// Base of every behaviour attached to a scene object. The world calls the hooks below in the
// frame order of World::Frame; none of them is called on an inactive object or a disabled
// component, except OnDestroy.
class Component : public Entity {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }
  bool CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }
  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Routines belong to this component: they stop when it is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls by name: scheduling the same name twice keeps both; cancel removes every
  // pending call of that name.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  World& GetWorld() const { return *world(); }

 protected:
  Component() = default;

  // Lifecycle hooks. The base versions do nothing, so an override may call them or not.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Contact hooks, called by the physics service after the step that found them.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 private:
  friend class World;
  friend class GameObject;
  friend class CreationBatch;
  template <class T>
  friend struct ComponentHooks;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool removed_ = false;
  // Whether the class has per-frame or physics-step work. Known when the component is made by
  // type (MakeComponent); one made elsewhere is assumed to have both.
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  uint64_t order_ = 0;  // creation order
};

// Which of the per-frame and physics-step hooks a component class overrides, itself or through
// a base between it and Component. Most components have no such work, and the frame loops
// skip them from the start. The probe is a friend of Component, so the base hooks are within
// its reach, while an override it cannot reach (a private one) can only be an override: it
// counts as work, as does anything the probe cannot name. Works for final and abstract classes.
template <class T>
struct ComponentHooks {
  static_assert(std::is_base_of_v<Component, T>);
  static constexpr bool update = [] {
    if constexpr (requires { &T::Update; })
      return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
      return true;
  }();
  static constexpr bool fixedUpdate = [] {
    if constexpr (requires { &T::FixedUpdate; })
      return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
      return true;
  }();
};

// Makes a component of a known class, noting which frame-loop hooks it has. Every typed path
// (GameObject::AddComponent<T>, the registry's factories) comes through here.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  Component& c = *made;
  c.hasUpdate_ = ComponentHooks<T>::update;
  c.hasFixedUpdate_ = ComponentHooks<T>::fixedUpdate;
  return made;
}

}  // namespace engine
