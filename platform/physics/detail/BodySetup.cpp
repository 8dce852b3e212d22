#include "platform/physics/detail/BodySetup.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ShapeFactory.h"

namespace engine {

btCollisionShape* ChooseBodyShape(BodyProxy& body, const btTransform& objectFrame) {
  body.centerOffset = btVector3(0, 0, 0);
  if (body.solids.empty()) return &body.empty;
  ColliderProxy& first = *body.solids.front();
  const Collider& c = *first.collider;
  // The usual case, one primitive on the body's own object: the shape itself, centred on the
  // body frame.
  if (body.solids.size() == 1 && &c.gameObject() == &body.body->gameObject() && c.kind() != ColliderKind::Mesh) {
    body.centerOffset = ToBt(Vector3::Scale(c.center(), c.transform().lossyScale()));
    first.localToBody = btTransform::getIdentity();
    return first.shape.get();
  }
  // Otherwise a compound around the mean of the parts' centres, so the body turns about the
  // middle of its shape rather than the object's pivot.
  btVector3 sum(0, 0, 0);
  std::vector<btTransform> frames;
  frames.reserve(body.solids.size());
  for (ColliderProxy* s : body.solids) {
    frames.push_back(ColliderFrame(*s->collider));
    btVector3 lo, hi;
    s->shape->getAabb(frames.back(), lo, hi);
    sum += (lo + hi) * 0.5f;
  }
  const btVector3 mean = sum / static_cast<btScalar>(body.solids.size());
  body.centerOffset = objectFrame.getBasis().transpose() * (mean - objectFrame.getOrigin());
  const btTransform frame(objectFrame.getRotation(), mean);
  constexpr size_t TREE_THRESHOLD = 8;  // a search tree only pays for many parts
  body.compound =
      std::make_unique<btCompoundShape>(body.solids.size() > TREE_THRESHOLD, static_cast<int>(body.solids.size()));
  for (size_t i = 0; i < body.solids.size(); ++i) {
    body.solids[i]->localToBody = frame.inverseTimes(frames[i]);
    body.compound->addChildShape(body.solids[i]->localToBody, body.solids[i]->shape.get());
  }
  return body.compound.get();
}

void ApplyBodySettings(BodyProxy& body, btCollisionShape& shape, float dt) {
  RigidBody& component = *body.body;
  const RigidbodyConstraints c = component.constraints();
  auto free = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  body.rigid->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                        free(RigidbodyConstraints::FreezePositionY),
                                        free(RigidbodyConstraints::FreezePositionZ)));
  body.rigid->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                         free(RigidbodyConstraints::FreezeRotationY),
                                         free(RigidbodyConstraints::FreezeRotationZ)));
  // Drag is a per-second coefficient: each step divides velocity by (1 + drag * dt).
  auto damping = [dt](float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt); };
  body.rigid->setDamping(damping(component.drag()), damping(component.angularDrag()));
  int flags = body.rigid->getFlags();
  body.rigid->setFlags(component.useGravity() && !body.kinematic ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                                                 : flags | BT_DISABLE_WORLD_GRAVITY);
  // A body's surface is that of its first solid collider.
  const Collider* material = body.solids.empty() ? nullptr : body.solids.front()->collider;
  body.rigid->setFriction(material ? material->friction() : 0.6f);
  body.rigid->setRestitution(material ? material->bounciness() : 0.0f);
  // Fast convex bodies sweep a sphere inside their shape along each step, so they stop at
  // thin walls instead of passing them.
  float threshold = 0.0f, sweptRadius = 0.0f;
  if (!body.kinematic && shape.isConvex()) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = std::min({half.x(), half.y(), half.z()});
    threshold = smallest * 0.5f;
    sweptRadius = smallest * 0.8f;
  }
  body.rigid->setCcdMotionThreshold(threshold);
  body.rigid->setCcdSweptSphereRadius(sweptRadius);
}

}  // namespace engine
