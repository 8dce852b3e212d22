#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

// A 4×4 affine or projective matrix, column-major (m[column * 4 + row]) so a renderer can
// upload it as is. Points are column vectors: world = M * local.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4x4 Identity() { return {}; }
  // Scale first, then rotation, then translation: the pose of a transform.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;

  Vector3 MultiplyPoint(Vector3 p) const;   // affine part only; w is assumed 1
  Vector3 MultiplyVector(Vector3 v) const;  // no translation
  Vector3 GetColumn3(int column) const { return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2]}; }
};

}  // namespace engine
