#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class World;
class Entity;

// Every scene object and component has a slot in its world; a slot's generation changes the
// moment its occupant is destroyed, so an old reference compares empty at once while the
// memory itself lives on until the end of the frame.
struct EntityId {
  uint32_t index = 0;  // 0 is never a valid slot
  uint32_t generation = 0;
  constexpr bool operator==(const EntityId&) const = default;
};

Entity* ResolveEntity(const World* world, EntityId id);

// Common base of GameObject and Component: the slot they occupy in their world.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  World* world() const { return world_; }
  EntityId entityId() const { return id_; }
  bool IsAlive() const { return ResolveEntity(world_, id_) == this; }

 private:
  friend class World;
  World* world_ = nullptr;
  EntityId id_{};
};

// A weak reference to a scene object or a component. `== nullptr`, `bool` and `IsValid` agree.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, so a raw pointer can be stored where a ref is kept
    if (target) {
      // Through the base: game classes may have members of these names (a "world" field).
      const Entity* e = target;
      world_ = e->world();
      id_ = e->entityId();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Entity* e = ResolveEntity(world_, id_);
    return e ? static_cast<T*>(e) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  bool operator==(std::nullptr_t) const { return !IsValid(); }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return Get() == o.Get();
  }
  bool operator==(const T* p) const { return Get() == p; }
  EntityId Id() const { return id_; }
  void Reset() { *this = Ref(); }

 private:
  World* world_ = nullptr;
  EntityId id_{};
};

}  // namespace engine
