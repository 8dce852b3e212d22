/*
 * Builds camera matrices and applies them to points. Matrices are column-major and multiply column
 * vectors: the translation sits in m[12] to m[14], and a combined matrix is projection times view.
 * Project takes such a matrix and stops at clip space, leaving the division by w to its caller.
 */
#include "frontend/render/ViewMath.h"

#include <cmath>

namespace frontend::ViewMath {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// The inverse of the camera's own placement: the world is moved by minus the position, then turned
// by the inverse rotation. With an unrotated camera at (0, 0, -10) the translation is (0, 0, 10),
// so the world origin lands 10 units in front of it.
Matrix4x4 View(Vector3 cameraPosition, Quaternion cameraRotation) {
  Quaternion inverse = Quaternion::Inverse(cameraRotation);
  Matrix4x4 view = Matrix4x4::TRS({}, inverse, {1, 1, 1});
  Vector3 t = inverse * -cameraPosition;
  view.m[12] = t.x;
  view.m[13] = t.y;
  view.m[14] = t.z;
  return view;
}

// Needs a positive near plane, a far plane different from it and a non-zero aspect (width over
// height). With near 1 and far 3, m[10] is 2 and m[14] is -3: a point at z = 1 gets (2 - 3) / 1 =
// -1, and one at z = 3 gets (6 - 3) / 3 = 1.
Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
  // Cotangent of half the angle: 90 degrees gives 1, and a narrower view a larger scale.
  float f = 1.0f / std::tan(fieldOfViewDegrees * engine::Mathf::Deg2Rad * 0.5f);
  Matrix4x4 p;
  p.m[0] = f / aspect;
  p.m[5] = f;
  p.m[10] = (farClip + nearClip) / (farClip - nearClip);
  p.m[11] = 1.0f;  // w = view z: the camera looks along +z
  p.m[14] = -2.0f * farClip * nearClip / (farClip - nearClip);
  // A fresh matrix is the identity, so its 1 here has to go, or w would be z + 1.
  p.m[15] = 0.0f;
  return p;
}

// Depth is linear here and w stays 1 from the identity. With near 1 and far 3, m[10] is 1 and
// m[14] is -2, which takes z = 1 to -1 and z = 3 to 1. A half height of 5 at aspect 2 shows x from
// -10 to 10.
Matrix4x4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
  Matrix4x4 p;
  p.m[0] = 1.0f / (halfHeight * aspect);
  p.m[5] = 1.0f / halfHeight;
  p.m[10] = 2.0f / (farClip - nearClip);
  p.m[14] = -(farClip + nearClip) / (farClip - nearClip);
  return p;
}

// Fills `inv` with the transposed cofactors, then divides them by the determinant. It assumes
// nothing about the matrix, so projections and their products with a view can be inverted as well.
Matrix4x4 Inverse(const Matrix4x4& a) {
  const float* m = a.m;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // The first column of the input times the first row of the cofactors already worked out.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Matrix4x4 r;
  // The bound is absolute: a scale of 1e-7 on all three axes has determinant 1e-21 and counts as
  // singular too.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

// With a Perspective matrix w is the view depth, so it is zero or negative for points level with
// or behind the camera; check it before dividing.
engine::Vector4 Project(const Matrix4x4& vp, Vector3 p) {
  const float* m = vp.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

}  // namespace frontend::ViewMath
