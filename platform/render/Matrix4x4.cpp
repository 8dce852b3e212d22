/*
 * Builds column-major transforms, chains them and applies them. TRS writes a pose, operator*
 * combines two, and the Multiply methods take a point or a direction through the result.
 */
#include "platform/render/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r;
  // Each column is where a local axis lands: with no rotation and scale.x = 2, column 0 starts (2,
  // 0, 0).
  Vector3 axes[3] = {rotation * Vector3::Right() * scale.x, rotation * Vector3::Up() * scale.y,
                     rotation * Vector3::Forward() * scale.z};
  for (int c = 0; c < 3; ++c) {
    r.m[c * 4 + 0] = axes[c].x;
    r.m[c * 4 + 1] = axes[c].y;
    r.m[c * 4 + 2] = axes[c].z;
    r.m[c * 4 + 3] = 0.0f;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  r.m[15] = 1.0f;
  return r;
}

// The right operand acts first, so parent * local takes a point through local and then through
// parent.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
      r(row, c) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace engine
