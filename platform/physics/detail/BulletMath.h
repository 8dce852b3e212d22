#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

// The simulation keeps the game's axes as they are: both sides use the same components and
// the same quaternion algebra, so nothing is mirrored on the way in or out.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace engine
