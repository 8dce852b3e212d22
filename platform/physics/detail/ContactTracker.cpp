/*
 * Compares the touching pairs of the step that just ran with those of the step before and turns
 * the differences into events. Collect has one touch gathered per contact point or trigger
 * overlap, sorted by pair key, and walks them alongside the sorted pairs it kept. A key found only
 * among the old pairs is an exit, one found only among the new touches an enter, and one found in
 * both gives no event. The new pairs then replace the old.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/World.h"  // Ref lookups resolve through the world
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ProxyLookup.h"
#include "platform/physics/detail/SimulationWorld.h"

namespace engine {

namespace {

// The speed a side came in with: the solver has already stopped it by the time we look.
Vector3 VelocityOf(const ColliderProxy* proxy) {
  return proxy->body ? FromBt(proxy->body->velocityBeforeStep) : Vector3{};
}

bool PairLess(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) { return a0 != a1 ? a0 < a1 : b0 < b1; }

}  // namespace

void ContactTracker::AddTouch(ColliderProxy* p0, ColliderProxy* p1, const btPersistentManifold* manifold, int point,
                              bool trigger) {
  if (!p0 || !p1 || p0 == p1) return;
  // The smaller key becomes a, so a pair has one identity whichever order Bullet lists its objects
  // in: keys 9 and 4 give a = 4, b = 9, flipped.
  const bool flipped = p1->key < p0->key;
  Touch t;
  t.a = flipped ? p1->key : p0->key;
  t.b = flipped ? p0->key : p1->key;
  t.proxyA = flipped ? p1 : p0;
  t.proxyB = flipped ? p0 : p1;
  t.manifold = manifold;
  t.point = point;
  t.flipped = flipped;
  t.trigger = trigger;
  touches_.push_back(t);
}

void ContactTracker::GatherTouches(const SceneDispatcher& dispatcher, const SimulationWorld& world) {
  touches_.clear();
  for (const TriggerOverlap& o : dispatcher.triggerOverlaps()) AddTouch(o.a, o.b, nullptr, 0, true);
  const bool anyPredictive = world.HasPredictive();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || (anyPredictive && world.IsPredictive(m))) continue;
    // Solid pairs count anything within the contact skin, as the solver does.
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      AddTouch(ColliderOf(m->getBody0(), pt.m_index0), ColliderOf(m->getBody1(), pt.m_index1), m, j, false);
    }
  }
  // Brings a pair's touches together. Being stable, the sort keeps their gathering order, so the
  // first touch, which decides the event's kind, does not vary.
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const Touch& x, const Touch& y) { return PairLess(x.a, x.b, y.a, y.b); });
}

// Carries no points or velocities: the pair has no touch in this step to read them from.
ContactEvent ContactTracker::ExitEvent(const Pair& pair) {
  ContactEvent e;
  e.kind = pair.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
  e.a = pair.colliderA;
  e.b = pair.colliderB;
  return e;
}

ContactEvent ContactTracker::EnterEvent(size_t first, size_t end) const {
  const Touch& t = touches_[first];
  ContactEvent e;
  e.kind = t.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
  e.a = t.proxyA->handle;
  e.b = t.proxyB->handle;
  e.velocityA = VelocityOf(t.proxyA);
  e.velocityB = VelocityOf(t.proxyB);
  if (t.trigger) return e;
  // The range [first, end) holds the pair's touches, possibly from several manifolds, and they end
  // up in a single event.
  for (size_t i = first; i < end; ++i) {
    const Touch& u = touches_[i];
    const btManifoldPoint& pt = u.manifold->getContactPoint(u.point);
    // The manifold's normal points from its second object towards its first.
    btVector3 normal = u.flipped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
    btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
    e.points.push_back({FromBt(point), FromBt(normal), pt.getDistance()});
  }
  return e;
}

void ContactTracker::Collect(const SceneDispatcher& dispatcher, const SimulationWorld& world,
                             std::vector<ContactEvent>& events) {
  GatherTouches(dispatcher, world);
  next_.clear();
  std::vector<ContactEvent> enters;
  // Walks pairs_ in step with the touches, which works because both are in key order. With old
  // pairs (1,2), (1,5) and touches (1,3), (1,5), the first exits, (1,3) enters and (1,5) stays
  // silent.
  size_t old = 0;
  for (size_t i = 0; i < touches_.size();) {
    size_t end = i + 1;
    while (end < touches_.size() && touches_[end].a == touches_[i].a && touches_[end].b == touches_[i].b) ++end;
    const Touch& t = touches_[i];
    // Pairs that ended before this one in key order.
    for (; old < pairs_.size() && PairLess(pairs_[old].a, pairs_[old].b, t.a, t.b); ++old) {
      events.push_back(ExitEvent(pairs_[old]));
    }
    if (old < pairs_.size() && pairs_[old].a == t.a && pairs_[old].b == t.b) {
      ++old;
    } else {
      enters.push_back(EnterEvent(i, end));
    }
    // The handles are kept for the exit event, which is made in a later step from the pair alone.
    next_.push_back({t.a, t.b, t.proxyA->handle, t.proxyB->handle, t.trigger});
    i = end;
  }
  for (; old < pairs_.size(); ++old) events.push_back(ExitEvent(pairs_[old]));
  for (auto& e : enters) events.push_back(std::move(e));
  pairs_.swap(next_);
}

void ContactTracker::Forget(uint64_t colliderKey) {
  // Erasing keeps the remaining pairs in key order, which the walk in Collect relies on.
  std::erase_if(pairs_, [colliderKey](const Pair& p) { return p.a == colliderKey || p.b == colliderKey; });
}

}  // namespace engine
