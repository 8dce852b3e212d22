#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace engine {

class Collider;
class RigidBody;
struct BodyProxy;

// Tells the two kinds of simulation objects apart through btCollisionObject::getUserIndex.
enum ProxyKind : int { PROXY_COLLIDER = 1, PROXY_BODY = 2 };

// The simulation side of one simulated collider.
struct ColliderProxy {
  Collider* collider = nullptr;
  Ref<Collider> handle;
  uint64_t key = 0;  // stable identity in contact pairs
  size_t index = 0;  // position in the scene's list
  std::unique_ptr<btCollisionShape> shape;
  // Its own simulation object: static solids and every trigger. Solids that move with a body
  // are part of that body's shape instead and have none.
  std::unique_ptr<btCollisionObject> object;
  BodyProxy* body = nullptr;
  uint64_t resolvedHierarchy = 0;  // the world's hierarchy version `body` was found in
  bool trigger = false;
  bool pending = true;  // waiting to be (re)inserted at the next sync
  bool shapeDirty = true;
  Vector3 shapeScale{};                                  // lossy scale the shape was built for
  btTransform localToBody = btTransform::getIdentity();  // solids of a body: pose in the body frame
  // Whether a component that hears this collider's contacts could answer them (colliders and
  // bodies never do), with the component lists it was read from: two triggers where neither
  // side can answer are not tested.
  struct Hearing {
    const void* object = nullptr;  // the collider's object, then the body's
    size_t count = 0;
    const void* last = nullptr;
  };
  Hearing heard[2];
  bool hears = true;
  uint64_t heardInStep = 0;  // the dispatcher's step `hears` was last confirmed in
  bool quiet = false;        // on the dispatcher's list of unheard triggers in skipped pairs
};

// The simulation side of one simulated rigid body.
struct BodyProxy {
  RigidBody* body = nullptr;
  size_t index = 0;  // position in the scene's list
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;                  // the shape of a body without solid colliders
  std::vector<ColliderProxy*> solids;  // in the order of the compound's children
  std::vector<ColliderProxy*> triggers;
  bool kinematic = false;
  bool inWorld = false;
  bool shapeDirty = true;
  // Offset of the body frame (centre of mass) from the object's origin, in the object's
  // rotated frame.
  btVector3 centerOffset{0, 0, 0};
  btVector3 velocityBeforeStep{0, 0, 0};  // what contacts report as the approach speed
};

}  // namespace engine
