#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {

// The phases of a frame that engine services hook into, in the order they run.
enum class FramePhase {
  FixedStep,     // once per physics step, after the components' physics-step calls
  AfterUpdate,   // after per-frame calls, before routines (navigation agents move here)
  Tweens,        // after routines and delayed calls
  LateFrame,     // after tweens, before destroyed objects are released (camera, UI layout)
};

// Marks a stretch of creation (a template instance) whose components get their creation call
// only once the whole stretch exists, so siblings can find each other.
class CreationBatch;

// One game world: the scene objects, their components, time, input, random numbers, routines,
// delayed calls and the engine services. Nothing in the engine is global; tests make as many
// worlds as they like.
class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  // Active objects with this tag, in creation order.
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // The first active object of this name anywhere in the scene, in creation order.
  GameObject* FindByName(std::string_view name) const;
  // Components of a type on active objects, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->removed_ && c->owner_->activeInHierarchy()) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->removed_ && c->owner_->activeInHierarchy()) return t;
    return nullptr;
  }
  size_t ObjectCount() const { return liveObjects_; }
  // Moves on whenever any object changes parent: what caches something found up a chain of
  // parents (the body a collider rides on) looks again only then.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Moves on whenever a world pose that was up to date may have changed: what reads poses in
  // bulk (physics) looks again only then.
  uint64_t poseMarks() const { return poseMarks_; }
  size_t ComponentCount() const { return liveComponents_; }
  // The components the per-frame and the physics-step loops call (past their first frame, and
  // of a class with such work); removed ones count until the end of their frame.
  size_t UpdatingCount() const { return updating_.size(); }
  size_t FixedUpdatingCount() const { return fixedUpdating_.size(); }
  // Every live object, in creation order.
  std::vector<GameObject*> AllObjects() const;

  // Runs one frame of `deltaTime` seconds (see World.cpp for the order of its phases).
  void Frame(float deltaTime);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  const InputState& input() const { return input_; }
  InputQueue& inputQueue() { return inputQueue_; }

  // Engine services are created on first use and live as long as the world.
  template <class T>
  T& GetService() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto service = std::make_shared<T>(*this);
    T& ref = *service;
    services_.emplace(std::type_index(typeid(T)), service);
    serviceOrder_.push_back(service);
    return ref;
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void AddPhaseHook(FramePhase phase, std::function<void(float)> hook);
  // Contributors to the state hash beyond transforms (services with state of their own).
  void AddStateHasher(std::function<void(std::vector<uint8_t>&)> hasher);
  // A hash of the whole simulation state: objects, transforms, time and the random generator.
  uint64_t StateHash() const;
  // Leaves an object out of the state hash from now on: one that tells of the machine rather
  // than the game (the disk refusing the save) and comes and goes at moments a replay of the
  // same input cannot repeat. Its children are named one by one.
  void LeaveOutOfStateHash(const GameObject& object);

  // Routines and delayed calls (used through Component).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  void Invoke(Component* owner, std::string name, float delay, std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name, bool all);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  size_t RoutineCount() const;

  // Entity lookup for Ref<T>.
  Entity* Resolve(EntityId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.entity : nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class CreationBatch;
  friend class Transform;
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };
  struct RoutineEntry {
    std::unique_ptr<RoutineState> state;
    Routine::Handle root;
    Ref<Component> owner;
  };
  struct Invocation {
    std::string name;
    double due;
    uint64_t seq;
    Ref<Component> owner;
    std::function<void()> call;
    bool cancelled = false;
  };
  struct PendingDestroy {
    double due;
    Ref<GameObject> object;
  };

  void Register(Entity& e);
  void Unregister(Entity& e);
  void OnComponentAttached(Component& c);
  void Awaken(Component& c);
  void ActivationChanged(GameObject& object, bool nowActive);
  void DestroyNow(GameObject& object);
  void RemoveComponent(Component& c);
  void RunStarts();
  void JoinFrameLoops(Component& c);
  void RunFixedSteps();
  void RunUpdates();
  void RunRoutines();
  void RunInvocations();
  void RunPhase(FramePhase phase, float dt);
  void ReleaseDestroyed();
  void SweepCallList(std::vector<Component*>& list);
  void ResumeRoutine(RoutineEntry& entry);

  Time time_;
  Random random_;
  InputState input_;
  InputQueue inputQueue_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> objects_;           // creation order; destroyed ones swept at frame end
  std::vector<std::unique_ptr<GameObject>> owned_;  // ownership of every object lives here
  std::vector<Component*> components_;         // creation order
  // The creation orders of the two lists above, side by side with them: the sweep looks for
  // what went by order without reading every object it passes on the way.
  std::vector<uint64_t> objectOrders_;
  std::vector<uint64_t> componentOrders_;
  // The components the per-frame and physics-step loops call, in creation order, from their
  // first frame on: only those whose class has such work join them.
  std::vector<Component*> updating_;
  std::vector<Component*> fixedUpdating_;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<GameObject>> releaseQueue_;
  std::vector<std::unique_ptr<Component>> releaseComponents_;
  size_t liveObjects_ = 0, liveComponents_ = 0;
  uint64_t nextOrder_ = 1;
  int batchDepth_ = 0;
  std::vector<Component*> batchAwake_;
  bool sweepObjects_ = false, sweepComponents_ = false;
  // What went since the last sweep, so the sweep touches only that: the objects destroyed,
  // the components removed, and the live objects that lost a component (perhaps twice).
  std::vector<GameObject*> destroyedObjects_;
  std::vector<Component*> removedComponents_;
  std::vector<GameObject*> componentSweepOwners_;
  uint64_t nextObjectOrder_ = 1;
  uint64_t hierarchyVersion_ = 1;
  uint64_t poseMarks_ = 1;

  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<Invocation> invocations_;
  uint64_t nextInvokeSeq_ = 1;
  std::vector<PendingDestroy> pendingDestroys_;

  // A deque: a hook may create a service that adds hooks, and must not move the one running.
  std::deque<std::function<void(float)>> hooks_[4];
  std::vector<std::function<void(std::vector<uint8_t>&)>> hashers_;
  std::vector<EntityId> unhashed_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  bool tearingDown_ = false;
};

class CreationBatch {
 public:
  explicit CreationBatch(World& world) : world_(world) { ++world_.batchDepth_; }
  // Ends the batch: the outermost one runs the creation calls it held back. A creation call may
  // throw (a component that cannot load its data), which is why this is not the destructor's job.
  void Finish();
  // A batch left without Finish (an exception on the way) only closes; its components are
  // created as they are, without their creation calls.
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  World& world_;
  bool finished_ = false;
};


}  // namespace engine
