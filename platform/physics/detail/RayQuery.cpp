#include "platform/physics/detail/RayQuery.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PointContainment.h"
#include "platform/physics/detail/ProxyLookup.h"

namespace engine {

namespace {

// Rays of unbounded length stop here: far beyond any scene, short enough for float maths.
constexpr float MAX_RAY = 1e5f;
// A ray starting this close to a surface, or behind it, hits it at distance 0: a character
// resting on a floor sinks into it by a hair, and its feet must still find that floor.
constexpr float START_TOLERANCE = 1e-3f;

class AllHitsCallback final : public btCollisionWorld::RayResultCallback {
 public:
  AllHitsCallback(bool queryTriggers, float length, std::vector<RaycastHit>& out)
      : queryTriggers_(queryTriggers), length_(length), out_(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return queryTriggers_ || object->hasContactResponse();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* proxy = ColliderOf(object, child);
    if (!proxy) return m_closestHitFraction;
    btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = proxy->collider;
    hit.gameObject = &proxy->collider->gameObject();
    hit.rigidbody = proxy->body ? proxy->body->body : nullptr;
    hit.normal = FromBt(normal);
    hit.distance = result.m_hitFraction * length_;
    out_.push_back(hit);
    // Keep the whole ray open: every hit along it is wanted.
    return m_closestHitFraction;
  }

 private:
  bool queryTriggers_;
  float length_;
  std::vector<RaycastHit>& out_;
};

// The colliders whose shape holds the ray's origin: the ray test itself cannot see them.
class OriginCallback final : public btBroadphaseAabbCallback {
 public:
  OriginCallback(bool queryTriggers, Vector3 origin, Vector3 dir, std::vector<RaycastHit>& out)
      : queryTriggers_(queryTriggers), origin_(origin), dir_(dir), out_(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!queryTriggers_ && !object->hasContactResponse()) return true;
    if (object->getUserIndex() == PROXY_COLLIDER) {
      Test(static_cast<ColliderProxy*>(object->getUserPointer()));
    } else if (object->getUserIndex() == PROXY_BODY) {
      for (ColliderProxy* solid : static_cast<const BodyProxy*>(object->getUserPointer())->solids) Test(solid);
    }
    return true;
  }

 private:
  void Test(ColliderProxy* proxy) {
    if (!ContainsPoint(*proxy->collider, origin_, START_TOLERANCE)) return;
    RaycastHit hit;
    hit.collider = proxy->collider;
    hit.gameObject = &proxy->collider->gameObject();
    hit.rigidbody = proxy->body ? proxy->body->body : nullptr;
    hit.point = origin_;
    hit.normal = -dir_;
    hit.distance = 0.0f;
    out_.push_back(hit);
  }

  bool queryTriggers_;
  Vector3 origin_;
  Vector3 dir_;
  std::vector<RaycastHit>& out_;
};

}  // namespace

void CastRayAll(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance, bool queryTriggers,
                std::vector<RaycastHit>& out) {
  out.clear();
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
  const float length = std::min(maxDistance, MAX_RAY);
  const Vector3 to = origin + dir * length;
  AllHitsCallback callback(queryTriggers, length, out);
  world.rayTest(ToBt(origin), ToBt(to), callback);
  for (RaycastHit& hit : out) hit.point = origin + dir * hit.distance;
  OriginCallback inside(queryTriggers, origin, dir, out);
  const btVector3 o = ToBt(origin);
  world.getBroadphase()->aabbTest(o, o, inside);
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // A collider may report more than one crossing; its nearest one stands for it.
  size_t kept = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < kept && !seen; ++j) seen = out[j].collider == out[i].collider;
    if (!seen) out[kept++] = out[i];
  }
  out.resize(kept);
}

}  // namespace engine
