#include "platform/core/World.h"

#include <xxhash.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace engine {

// Out of line so that any file holding a Ref can resolve it without seeing the whole world.
Entity* ResolveEntity(const World* world, EntityId id) { return world ? world->Resolve(id) : nullptr; }

World::World(uint64_t seed) : random_(seed) {
  slots_.resize(1);  // slot 0 is the null reference
}

World::~World() {
  tearingDown_ = true;
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->destroyed_ && !o->transform().parent()) roots.push_back(o);
  for (GameObject* o : roots) DestroyNow(*o);
  for (auto& r : routines_)
    if (r.root) r.root.destroy();
  routines_.clear();
  invocations_.clear();
  releaseComponents_.clear();
  releaseQueue_.clear();
  // Services go last, newest first, after every component has let go of them.
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
}

// ---------------------------------------------------------------------------------------------
// Slots

void World::Register(Entity& e) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].entity = &e;
  e.world_ = this;
  e.id_ = {index, slots_[index].generation};
}

void World::Unregister(Entity& e) {
  Slot& s = slots_[e.id_.index];
  if (s.entity != &e) return;
  s.entity = nullptr;
  ++s.generation;
  freeSlots_.push_back(e.id_.index);
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = owned.get();
  o->order_ = nextObjectOrder_++;
  Register(*o);
  objects_.push_back(o);
  objectOrders_.push_back(o->order_);
  owned_.push_back(std::move(owned));
  ++liveObjects_;
  if (parent) {
    o->transform().parent_ = parent;
    parent->children_.push_back(&o->transform());
    o->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  }
  return o;
}

void World::OnComponentAttached(Component& c) {
  Register(c);
  c.order_ = nextOrder_++;
  components_.push_back(&c);
  componentOrders_.push_back(c.order_);
  ++liveComponents_;
  if (batchDepth_ > 0) {
    batchAwake_.push_back(&c);
  } else if (c.owner_->activeInHierarchy()) {
    Awaken(c);
  }
}

void World::Awaken(Component& c) {
  if (c.awoken_ || c.removed_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.removed_) return;
  if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  pendingStart_.push_back(&c);
}

void CreationBatch::Finish() {
  if (finished_) return;
  finished_ = true;
  if (--world_.batchDepth_ > 0) return;
  std::vector<Component*> batch;
  batch.swap(world_.batchAwake_);
  for (Component* c : batch)
    if (!c->removed_ && c->owner_->activeInHierarchy()) world_.Awaken(*c);
}

CreationBatch::~CreationBatch() {
  if (finished_) return;
  if (--world_.batchDepth_ == 0) world_.batchAwake_.clear();
}

void World::ActivationChanged(GameObject& object, bool nowActive) {
  // Flags first over the whole subtree, hooks after, so a hook sees a consistent hierarchy.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    Transform* p = o->transform().parent();
    bool now = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (o != &object && now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    changed.push_back(o);
    for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
  }
  for (GameObject* o : changed) {
    if (o->destroyed_) continue;
    // Index loop: a hook may add components to the object it runs on.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->removed_ || o->activeInHierarchy_ != nowActive) continue;
      if (nowActive) {
        if (!c->awoken_) {
          if (batchDepth_ == 0) Awaken(*c);
        } else if (c->enabled_ && !c->enabledCalled_) {
          c->enabledCalled_ = true;
          c->OnEnable();
        }
        if (c->awoken_ && !c->started_ && !c->removed_) pendingStart_.push_back(c);
      } else {
        StopRoutinesOf(*c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      }
    }
  }
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_) return;
  if (delay > 0.0f) {
    pendingDestroys_.push_back({time_.time + delay, Ref<GameObject>(object)});
    return;
  }
  DestroyNow(*object);
}

void World::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    subtree.push_back(o);
    for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
  }
  // Children before parents, so a parent's OnDestroy still finds itself whole.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->removed_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->removed_) continue;
      c->removed_ = true;
      removedComponents_.push_back(c.get());
      StopRoutinesOf(*c);
      Unregister(*c);
      --liveComponents_;
    }
    destroyedObjects_.push_back(o);
    Unregister(*o);
    --liveObjects_;
  }
  object.transform().DetachFromParent();
  sweepObjects_ = sweepComponents_ = true;
}

void World::Destroy(Component* component) {
  if (!component || component->removed_) return;
  RemoveComponent(*component);
}

void World::RemoveComponent(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  if (c.removed_) return;
  c.removed_ = true;
  StopRoutinesOf(c);
  Unregister(c);
  --liveComponents_;
  sweepComponents_ = true;
  removedComponents_.push_back(&c);
  componentSweepOwners_.push_back(c.owner_);
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
  return nullptr;
}

GameObject* World::FindByName(std::string_view name) const {
  for (GameObject* o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o;
  return nullptr;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(liveObjects_);
  for (GameObject* o : objects_)
    if (!o->destroyed_) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::AddPhaseHook(FramePhase phase, std::function<void(float)> hook) {
  hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void World::RunPhase(FramePhase phase, float dt) {
  auto& hooks = hooks_[static_cast<int>(phase)];
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i](dt);
}

void World::Frame(float deltaTime) {
  time_.deltaTime = deltaTime;
  time_.time += deltaTime;
  ++time_.frameCount;

  // 1. First-frame calls of components created before this frame.
  RunStarts();
  // 2. Physics at its fixed rate, a few steps at most: step calls, the simulation, then that
  //    step's contacts.
  RunFixedSteps();
  // 3. The input of this frame, so per-frame code sees presses that happened since the last.
  inputQueue_.Sample(input_);
  // 4. Per-frame calls, then the engine's per-frame movers (navigation agents).
  RunUpdates();
  RunPhase(FramePhase::AfterUpdate, deltaTime);
  // 5. Routines and delayed calls whose time has come.
  RunRoutines();
  RunInvocations();
  // 6. Tweens see the poses routines and per-frame code left.
  RunPhase(FramePhase::Tweens, deltaTime);
  RunPhase(FramePhase::LateFrame, deltaTime);
  // 7. Memory of what was destroyed this frame goes last, when no loop can still hold it.
  ReleaseDestroyed();
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (c->removed_ || c->started_) continue;
    // Not running yet: it comes back when its object is activated or it is enabled.
    if (!c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    JoinFrameLoops(*c);
    c->Start();
  }
}

// A component joins the per-frame and physics-step loops at its first frame, in its place by
// creation order: until then the loops have nothing to call on it (a shop keeps hundreds of
// objects switched off for later).
void World::JoinFrameLoops(Component& c) {
  auto byOrder = [](const Component* entry, uint64_t wanted) { return entry->order_ < wanted; };
  auto join = [&](std::vector<Component*>& list) {
    list.insert(std::lower_bound(list.begin(), list.end(), c.order_, byOrder), &c);
  };
  if (c.hasUpdate_) join(updating_);
  if (c.hasFixedUpdate_) join(fixedUpdating_);
}

void World::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  for (int steps = 0; time_.fixedTime + step <= time_.time + 1e-9; ++steps) {
    if (steps == Time::kMaxFixedStepsPerFrame) {
      // The whole steps still owed are skipped; the part of a step left over is kept, so the
      // steps stay on their 50 Hz grid.
      time_.fixedTime += std::floor((time_.time + 1e-9 - time_.fixedTime) / step) * step;
      break;
    }
    time_.fixedTime += step;
    time_.inFixedStep = true;
    const size_t n = fixedUpdating_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdating_[i];
      if (c->removed_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
      c->FixedUpdate();
    }
    RunPhase(FramePhase::FixedStep, time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
}

void World::RunUpdates() {
  // Components created during the loop wait for the next frame: the size is read once.
  const size_t n = updating_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updating_[i];
    if (c->removed_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    c->Update();
  }
}

// ---------------------------------------------------------------------------------------------
// Routines and delayed calls

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid() || owner.removed_ || !owner.owner_->activeInHierarchy()) return {};
  RoutineEntry entry;
  entry.state = std::make_unique<RoutineState>();
  entry.state->id = nextRoutineId_++;
  entry.state->now = &time_.time;
  entry.state->frame = &time_.frameCount;
  entry.root = routine.Release();
  entry.root.promise().state = entry.state.get();
  entry.state->leaf = entry.root;
  entry.owner = Ref<Component>(&owner);
  RoutineHandle handle{entry.state->id};
  routines_.push_back(std::move(entry));
  // Like any engine routine, it runs at once up to its first wait.
  ResumeRoutine(routines_.back());
  return handle;
}

void World::ResumeRoutine(RoutineEntry& entry) {
  RoutineState* s = entry.state.get();
  s->running = true;
  s->leaf.resume();  // may start routines: `entry` must not be used after this
  s->running = false;
}

void World::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& r : routines_)
    if (r.state->id == handle.id) r.state->stopped = true;
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner.Id() == owner.entityId()) r.state->stopped = true;
}

size_t World::RoutineCount() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (!r.state->stopped && !r.state->finished) ++n;
  return n;
}

void World::RunRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].state.get();
    if (s->stopped || s->finished) continue;
    if (time_.frameCount < s->wakeFrame || time_.time + 1e-9 < s->wakeTime) continue;
    if (!routines_[i].owner) {
      s->stopped = true;
      continue;
    }
    s->running = true;
    s->leaf.resume();
    s->running = false;
  }
}

void World::Invoke(Component* owner, std::string name, float delay, std::function<void()> call) {
  if (!call) return;
  invocations_.push_back({std::move(name), time_.time + std::max(0.0f, delay), nextInvokeSeq_++,
                          Ref<Component>(owner), std::move(call)});
}

void World::CancelInvoke(const Component& owner, std::string_view name, bool all) {
  for (auto& inv : invocations_)
    if (inv.owner.Id() == owner.entityId() && (all || inv.name == name)) inv.cancelled = true;
}

bool World::IsInvoking(const Component& owner, std::string_view name) const {
  for (auto& inv : invocations_)
    if (!inv.cancelled && inv.owner.Id() == owner.entityId() && inv.name == name) return true;
  return false;
}

void World::RunInvocations() {
  // Delayed destroys first: an object due to go is gone before calls that might touch it.
  if (!pendingDestroys_.empty()) {
    std::vector<PendingDestroy> due;
    auto keep = std::partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                               [&](const PendingDestroy& p) { return p.due > time_.time + 1e-9; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(pendingDestroys_.end()));
    pendingDestroys_.erase(keep, pendingDestroys_.end());
    for (auto& p : due)
      if (GameObject* o = p.object.Get()) DestroyNow(*o);
  }
  if (invocations_.empty()) return;
  std::vector<size_t> due;
  for (size_t i = 0; i < invocations_.size(); ++i)
    if (!invocations_[i].cancelled && invocations_[i].due <= time_.time + 1e-9) due.push_back(i);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    const auto &x = invocations_[a], &y = invocations_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  // Calls made by these calls append to the list: take the functions out before running them.
  std::vector<std::pair<Ref<Component>, std::function<void()>>> calls;
  for (size_t i : due) {
    invocations_[i].cancelled = true;
    calls.emplace_back(invocations_[i].owner, std::move(invocations_[i].call));
  }
  for (auto& [owner, call] : calls)
    if (owner) call();
  std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// End of frame

namespace {

// The places in `list` (kept in creation order, `orders` beside it) of the entries of `gone`,
// in increasing order. A binary search by creation order reads a handful of keys instead of the
// whole list. An entry not found would be left behind once freed: then every entry is looked
// at instead.
template <class T, class Order, class IsGone>
std::vector<size_t> PlacesOf(const std::vector<T*>& list, const std::vector<uint64_t>& orders, std::vector<T*>& gone,
                             Order order, IsGone isGone) {
  std::vector<size_t> places;
  places.reserve(gone.size());
  std::sort(gone.begin(), gone.end(), [&](const T* a, const T* b) { return order(a) < order(b); });
  auto from = orders.begin();
  for (T* item : gone) {
    from = std::lower_bound(from, orders.end(), order(item));
    const auto place = static_cast<size_t>(from - orders.begin());
    if (from == orders.end() || list[place] != item) {
      places.clear();
      for (size_t i = 0; i < list.size(); ++i)
        if (isGone(list[i])) places.push_back(i);
      return places;
    }
    places.push_back(place);
  }
  return places;
}

// Removes the entries at `places` (increasing) from `list`, keeping the order of the rest;
// each removed entry is handed to `take` first.
template <class T, class Take>
void RemovePlaces(std::vector<T>& list, const std::vector<size_t>& places, Take take) {
  if (places.empty()) return;
  size_t write = places.front();
  size_t next = 0;
  for (size_t read = places.front(); read < list.size(); ++read) {
    if (next < places.size() && places[next] == read) {
      take(list[read]);
      ++next;
      continue;
    }
    list[write++] = std::move(list[read]);
  }
  list.resize(write);
}

}  // namespace

// Takes the removed components out of a list the frame loops call: a few are looked up by
// creation order, while many, as when a whole template instance goes, are dropped in one pass
// over the list.
void World::SweepCallList(std::vector<Component*>& list) {
  if (!sweepComponents_) return;
  if (removedComponents_.size() * 8 >= list.size()) {
    std::erase_if(list, [](const Component* c) { return c->removed_; });
    return;
  }
  std::vector<Component*> gone = removedComponents_;
  std::sort(gone.begin(), gone.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  std::vector<size_t> places;
  auto from = list.begin();
  for (Component* c : gone) {
    from = std::lower_bound(from, list.end(), c->order_,
                            [](const Component* entry, uint64_t wanted) { return entry->order_ < wanted; });
    if (from == list.end()) break;
    // Not there: it never joined this list (no such work, or no first frame yet).
    if (*from == c) places.push_back(static_cast<size_t>(from - list.begin()));
  }
  RemovePlaces(list, places, [](Component*) {});
}

void World::ReleaseDestroyed() {
  // Finished and stopped routines: their frames are destroyed here, never while they run.
  std::erase_if(routines_, [](RoutineEntry& r) {
    if ((r.state->finished || r.state->stopped) && !r.state->running) {
      if (r.root) r.root.destroy();
      return true;
    }
    return false;
  });
  SweepCallList(updating_);
  SweepCallList(fixedUpdating_);
  if (sweepComponents_) {
    sweepComponents_ = false;
    const std::vector<size_t> removed = PlacesOf(
        components_, componentOrders_, removedComponents_, [](const Component* c) { return c->order_; },
        [](const Component* c) { return c->removed_; });
    RemovePlaces(components_, removed, [](Component*) {});
    RemovePlaces(componentOrders_, removed, [](uint64_t) {});
    removedComponents_.clear();
    std::erase_if(pendingStart_, [](Component* c) { return c->removed_; });
    // Only objects that lost a component on their own are visited; a destroyed object takes
    // its components along when it is released below.
    for (GameObject* o : componentSweepOwners_) {
      if (o->destroyed_) continue;
      auto& list = o->components_;
      for (auto& c : list)
        if (c && c->removed_) releaseComponents_.push_back(std::move(c));
      std::erase_if(list, [](const std::unique_ptr<Component>& c) { return !c; });
    }
    componentSweepOwners_.clear();
  }
  if (sweepObjects_) {
    sweepObjects_ = false;
    // The two lists hold the same objects in the same order.
    const std::vector<size_t> places = PlacesOf(
        objects_, objectOrders_, destroyedObjects_, [](const GameObject* o) { return o->order_; },
        [](const GameObject* o) { return o->destroyed_; });
    destroyedObjects_.clear();
    RemovePlaces(objects_, places, [](GameObject*) {});
    RemovePlaces(objectOrders_, places, [](uint64_t) {});
    RemovePlaces(owned_, places, [this](std::unique_ptr<GameObject>& o) {
      releaseQueue_.push_back(std::move(o));
    });
  }
  releaseComponents_.clear();
  releaseQueue_.clear();
}

// ---------------------------------------------------------------------------------------------
// State hash

void World::AddStateHasher(std::function<void(std::vector<uint8_t>&)> hasher) {
  hashers_.push_back(std::move(hasher));
}

void World::LeaveOutOfStateHash(const GameObject& object) {
  // Ids of objects gone since match nothing again: a slot's generation moves on when it is freed.
  std::erase_if(unhashed_, [this](EntityId id) { return Resolve(id) == nullptr; });
  unhashed_.push_back(object.entityId());
}

uint64_t World::StateHash() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(64 + objects_.size() * 64);
  auto put = [&](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  put(&time_.frameCount, sizeof time_.frameCount);
  put(&time_.time, sizeof time_.time);
  put(random_.State(), 4 * sizeof(uint32_t));
  for (GameObject* o : objects_) {
    if (o->destroyed_) continue;
    if (!unhashed_.empty() && std::find(unhashed_.begin(), unhashed_.end(), o->entityId()) != unhashed_.end()) continue;
    put(o->name_.data(), o->name_.size());
    uint8_t active = o->activeSelf_ ? 1 : 0;
    put(&active, 1);
    Vector3 p = o->transform().position();
    Quaternion q = o->transform().rotation();
    Vector3 s = o->transform().localScale();
    put(&p, sizeof p);
    put(&q, sizeof q);
    put(&s, sizeof s);
  }
  for (auto& h : hashers_) h(bytes);
  return XXH3_64bits(bytes.data(), bytes.size());
}

}  // namespace engine
