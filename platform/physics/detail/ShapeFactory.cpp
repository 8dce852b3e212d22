/*
 * Turns a collider into the Bullet shape the simulation uses. BuildShape picks a builder by the
 * collider's kind, and the builder bakes the current size into the shape, so a change of scale
 * needs a new shape. Placement stays out of it: ColliderFrame supplies centre and rotation
 * separately, and the two belong together.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/BulletMath.h"

namespace engine {

namespace {

// A shape shrunk to nothing (a coin tweened to scale 0) stays a valid, tiny shape.
constexpr float MIN_SIZE = 1e-4f;
constexpr float DEFAULT_MARGIN = 0.04f;
// Bullet adds a hull's margin outside its points, so a small one keeps the surface close to the
// mesh.
constexpr float HULL_MARGIN = 0.005f;

std::unique_ptr<btCollisionShape> BuildBox(const BoxCollider& box) {
  Vector3 h = box.worldBox().halfExtents;
  btVector3 half(std::max(h.x, MIN_SIZE), std::max(h.y, MIN_SIZE), std::max(h.z, MIN_SIZE));
  // Half extents of (1, 0.1, 1) get a margin of min(0.04, 0.1 * 0.2) = 0.02.
  auto shape = std::make_unique<btBoxShape>(half);
  // The margin lies inside a box's faces; keep it within the thinnest side.
  shape->setMargin(std::min(DEFAULT_MARGIN, std::min({half.x(), half.y(), half.z()}) * 0.2f));
  return shape;
}

std::unique_ptr<btCollisionShape> BuildCapsule(const CapsuleCollider& capsule) {
  WorldCapsule w = capsule.worldCapsule();
  float radius = std::max(w.radius, MIN_SIZE);
  // Bullet's capsule height is the distance between the two end centres, caps excluded; zero gives
  // a sphere.
  float cylinder = (w.point1 - w.point0).Magnitude();
  switch (capsule.direction()) {
    case CapsuleCollider::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case CapsuleCollider::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

std::unique_ptr<btCollisionShape> BuildSphere(const SphereCollider& sphere) {
  return std::make_unique<btSphereShape>(std::max(sphere.worldSphere().radius, MIN_SIZE));
}

std::unique_ptr<btCollisionShape> BuildHull(const MeshCollider& mesh) {
  if (mesh.vertices().empty()) return std::make_unique<btEmptyShape>();
  Vector3 s = mesh.transform().lossyScale();
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false skips the bounds update per point; recalcLocalAabb then does it once for all of
  // them.
  for (Vector3 v : mesh.vertices()) hull->addPoint(ToBt(Vector3::Scale(v, s)), false);
  hull->recalcLocalAabb();
  hull->setMargin(HULL_MARGIN);
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider) {
  // The static casts rely on kind() matching the object's real class.
  switch (collider.kind()) {
    case ColliderKind::Box:
      return BuildBox(static_cast<const BoxCollider&>(collider));
    case ColliderKind::Capsule:
      return BuildCapsule(static_cast<const CapsuleCollider&>(collider));
    case ColliderKind::Sphere:
      return BuildSphere(static_cast<const SphereCollider&>(collider));
    case ColliderKind::Mesh:
      return BuildHull(static_cast<const MeshCollider&>(collider));
  }
  return std::make_unique<btEmptyShape>();
}

btTransform ColliderFrame(const Collider& collider) {
  return ToBt(collider.worldCenter(), collider.transform().rotation());
}

}  // namespace engine
