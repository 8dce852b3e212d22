#include "platform/physics/detail/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <initializer_list>

namespace engine {

namespace {

// The pool the dispatcher allocates algorithms from is sized for Bullet's own ones.
static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
  return {btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
          btClamped(p.z(), -half.z(), half.z())};
}

btScalar SquaredDistanceToBox(const btVector3& p, const btVector3& half) { return (p - ClampToBox(p, half)).length2(); }

// The parameter of the segment point nearest the box. The squared distance to a box is convex
// along a line, so a golden-section search finds its minimum.
btScalar NearestOnSegment(const btVector3& p0, const btVector3& p1, const btVector3& half) {
  constexpr btScalar RATIO = 0.6180339887f;
  constexpr int ITERATIONS = 24;
  btScalar lo = 0, hi = 1;
  btScalar x1 = hi - RATIO * (hi - lo), x2 = lo + RATIO * (hi - lo);
  btScalar f1 = SquaredDistanceToBox(p0.lerp(p1, x1), half), f2 = SquaredDistanceToBox(p0.lerp(p1, x2), half);
  for (int i = 0; i < ITERATIONS; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - RATIO * (hi - lo);
      f1 = SquaredDistanceToBox(p0.lerp(p1, x1), half);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + RATIO * (hi - lo);
      f2 = SquaredDistanceToBox(p0.lerp(p1, x2), half);
    }
  }
  return (lo + hi) * 0.5f;
}

// Where a sphere of the capsule, centred at `q` in box space, meets the box: the box's surface
// point, the normal from the box towards the sphere, and the gap (negative when overlapping).
struct SphereContact {
  btVector3 onBox;
  btVector3 normal;
  btScalar gap;
};

SphereContact SphereAgainstBox(const btVector3& q, const btVector3& half, btScalar radius) {
  const btVector3 onBox = ClampToBox(q, half);
  const btVector3 d = q - onBox;
  const btScalar d2 = d.length2();
  if (d2 > SIMD_EPSILON * SIMD_EPSILON) {
    const btScalar distance = btSqrt(d2);
    return {onBox, d / distance, distance - radius};
  }
  // The centre is inside the box: leave through the nearest face.
  int axis = 0;
  btScalar depth = half.x() - btFabs(q.x());
  for (int i = 1; i < 3; ++i) {
    const btScalar faceDepth = half[i] - btFabs(q[i]);
    if (faceDepth < depth) {
      depth = faceDepth;
      axis = i;
    }
  }
  btVector3 normal(0, 0, 0);
  normal[axis] = q[axis] < 0 ? -1.0f : 1.0f;
  btVector3 face = q;
  face[axis] = normal[axis] * half[axis];
  return {face, normal, -depth - radius};
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(info, a, b) {
  if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) return;
  const bool capsuleFirst = a->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* capsuleWrap = capsuleFirst ? a : b;
  const btCollisionObjectWrapper* boxWrap = capsuleFirst ? b : a;
  const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  result->setPersistentManifold(manifold_);

  // Everything in the box's frame.
  const btTransform& boxFrame = boxWrap->getWorldTransform();
  const btTransform toBox = boxFrame.inverseTimes(capsuleWrap->getWorldTransform());
  btVector3 end(0, 0, 0);
  end[capsule->getUpAxis()] = capsule->getHalfHeight();
  const btVector3 p0 = toBox * -end, p1 = toBox * end;
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btScalar radius = capsule->getRadius();
  const btScalar threshold = manifold_->getContactBreakingThreshold();

  const btScalar nearest = NearestOnSegment(p0, p1, half);
  for (btScalar t : {btScalar(0), btScalar(1), nearest}) {
    const SphereContact c = SphereAgainstBox(p0.lerp(p1, t), half, radius);
    if (c.gap > threshold) continue;
    const btVector3 normal = boxFrame.getBasis() * c.normal;  // from the box towards the capsule
    const btVector3 onBox = boxFrame * c.onBox;
    // The result wants the normal on its second object, pointing at its first one, and the
    // point on that second object.
    if (capsuleFirst) {
      result->addContactPoint(normal, onBox, c.gap);
    } else {
      result->addContactPoint(-normal, onBox + normal * (c.gap), c.gap);
    }
  }
  result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (memory) CapsuleBoxAlgorithm(info, a, b);
}

}  // namespace engine
