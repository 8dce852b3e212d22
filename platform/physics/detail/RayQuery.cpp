#include "platform/physics/detail/RayQuery.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ProxyLookup.h"

namespace engine {

namespace {

// Rays of unbounded length stop here: far beyond any scene, short enough for float maths.
constexpr float MAX_RAY = 1e5f;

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
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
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

}  // namespace

void CastRayAll(const btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                bool queryTriggers, std::vector<RaycastHit>& out) {
  out.clear();
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
  const float length = std::min(maxDistance, MAX_RAY);
  const Vector3 to = origin + dir * length;
  AllHitsCallback callback(queryTriggers, length, out);
  world.rayTest(ToBt(origin), ToBt(to), callback);
  for (RaycastHit& hit : out) hit.point = origin + dir * hit.distance;
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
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
