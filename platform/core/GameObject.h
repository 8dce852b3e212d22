/*
 * Holds one scene object's identity, activity, transform and components, and answers typed
 * component searches on it, below it and above it. Both ways of adding a component meet in Attach,
 * which gives the object ownership. Searches use dynamic_cast in the order components were added,
 * so asking for a base class also finds derived ones, and they skip components marked as removed.
 * Searches downwards follow the transform tree and stop at inactive objects unless told otherwise,
 * while the search upwards ignores activity.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;
// Declared ahead because AddComponent<T> calls it, while Component.h itself includes this header.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);  // Component.h

// A scene object: name, tag, active flag, a transform and components in the order they were
// added. Created and destroyed only through its World.
class GameObject final : public Entity {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    std::unique_ptr<T> c = MakeComponent<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves c empty.
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component made elsewhere. Made without MakeComponent, it is called every frame and
  // physics step, whether its class has such work or not.
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  // Null when nothing matches; a removed component does not hide a later live one of the same
  // type.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    // A miss overwrites out with null.
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole branch.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    // One vector is filled through the whole recursion, so no partial lists are joined.
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, so its own component wins over an ancestor's.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> component);
  // Defined in the .cpp because Component is incomplete here.
  bool IsLiveComponent(const Component* c) const;
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  World& worldRef_;
  std::string name_;
  std::string tag_ = "Untagged";
  // The object's own switch; activeInHierarchy_ also depends on the parent.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // Once set, SetActive does nothing.
  bool destroyed_ = false;
  uint64_t order_ = 0;  // creation order, kept by the world
  // Declared before components_, so it is destroyed after them.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
