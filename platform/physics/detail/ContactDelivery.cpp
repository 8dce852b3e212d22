/*
 * Turns the contact events of a finished step into calls on components. An event is handled twice,
 * first from side a and then from side b, with relative velocity and normals mirrored for b.
 * Handlers may destroy or disable things as they run, so the receivers are copied to a list of
 * references first and tested again before each call.
 */
#include "platform/physics/detail/ContactDelivery.h"

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace engine {

namespace {

bool Simulated(const Ref<Collider>& c) { return c && c->isSimulated(); }

// The components that hear about contacts of `collider`, taken before any of them runs.
std::vector<Ref<Component>> Recipients(Collider& collider) {
  std::vector<Ref<Component>> out;
  auto addObject = [&out](const GameObject& object) {
    for (const auto& c : object.components()) out.emplace_back(c.get());
  };
  addObject(collider.gameObject());
  // Without the object test, a collider on the body's own object would have its components called
  // twice.
  if (RigidBody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject())
    addObject(body->gameObject());
  return out;
}

Collision MakeCollision(const ContactEvent& e, bool sideA) {
  Collision c;
  Collider* self = sideA ? e.a.Get() : e.b.Get();
  Collider* other = sideA ? e.b.Get() : e.a.Get();
  c.collider = other;
  c.gameObject = &other->gameObject();
  c.rigidbody = other->attachedRigidbody();
  c.thisCollider = self;
  // The other side's velocity as seen from this one: with A at 3 and B at 1 along x, side A gets
  // -2 and side B gets 2.
  c.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.contacts = e.points;
  if (!sideA)
    for (ContactPoint& p : c.contacts) p.normal = -p.normal;
  return c;
}

void DeliverSide(const ContactEvent& e, bool sideA) {
  const Ref<Collider>& selfRef = sideA ? e.a : e.b;
  const Ref<Collider>& otherRef = sideA ? e.b : e.a;
  if (!Simulated(selfRef) || !Simulated(otherRef)) return;
  const bool trigger = e.kind == ContactEvent::Kind::TriggerEnter || e.kind == ContactEvent::Kind::TriggerExit;
  // Built before the handlers run, while both colliders are known to exist; trigger events pass
  // the collider itself instead.
  const Collision collision = trigger ? Collision{} : MakeCollision(e, sideA);
  for (const Ref<Component>& ref : Recipients(*selfRef)) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
    switch (e.kind) {
      case ContactEvent::Kind::TriggerEnter:
        c->OnTriggerEnter(*otherRef);
        break;
      case ContactEvent::Kind::TriggerExit:
        c->OnTriggerExit(*otherRef);
        break;
      case ContactEvent::Kind::CollisionEnter:
        c->OnCollisionEnter(collision);
        break;
      case ContactEvent::Kind::CollisionExit:
        c->OnCollisionExit(collision);
        break;
    }
  }
}

}  // namespace

void DeliverContacts(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
}

}  // namespace engine
