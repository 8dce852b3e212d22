#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/render/Matrix4x4.h"

namespace frontend {

// Camera matrices for OpenGL in the game's left-handed frame. The view keeps the frame's
// handedness (x right, y up, z into the screen), which is also that of GL's clip space, so no
// axis needs flipping; what flips is the winding: outward faces come out clockwise on screen.
namespace ViewMath {

engine::Matrix4x4 View(engine::Vector3 cameraPosition, engine::Quaternion cameraRotation);
// Vertical field of view in degrees; depth maps near to -1 and far to +1.
engine::Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
// `halfHeight`: half the visible height in world units.
engine::Matrix4x4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
// General inverse; the identity for a singular matrix.
engine::Matrix4x4 Inverse(const engine::Matrix4x4& m);
// Clip-space point of a world point (x, y, z, w).
engine::Vector4 Project(const engine::Matrix4x4& viewProjection, engine::Vector3 world);

}  // namespace ViewMath

}  // namespace frontend
