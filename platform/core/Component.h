#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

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

  // Lifecycle hooks. Most components have no per-frame or physics-step work: the base versions
  // of those two tell the world so, and it stops calling them (an override never calls them).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { noUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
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
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool removed_ = false;
  bool noUpdate_ = false;       // the class has no per-frame work
  bool noFixedUpdate_ = false;  // nor physics-step work
  uint64_t order_ = 0;  // creation order
};

}  // namespace engine
