/*
 * Builds rotations from angles, axes and directions, blends between them and reads angles back.
 * LookRotation goes through FromBasis; Slerp and RotateTowards go through SlerpUnclamped, which
 * hands close pairs to Lerp. Zero-length directions give the identity instead of NaN. Since q and
 * -q are the same rotation, the blends and Angle ignore the overall sign.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  float hx = pitch * Mathf::Deg2Rad * 0.5f, hy = yaw * Mathf::Deg2Rad * 0.5f,
        hz = roll * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first. EulerAngles inverts exactly this product, so the two must
  // change together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static Quaternion FromBasis(Vector3 ax, Vector3 ay, Vector3 az) {
  // Columns of the rotation matrix are the images of the unit axes.
  float m00 = ax.x, m01 = ay.x, m02 = az.x;
  float m10 = ax.y, m11 = ay.y, m12 = az.y;
  float m20 = ax.z, m21 = ay.z, m22 = az.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the component it solves first, chosen large enough that s is
  // at least 2 for a pure rotation. The identity has trace 3, so s = 4 and w = 1; a half turn
  // about x has trace -1, takes the next branch and gets x = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Looking straight along `up`: any right vector perpendicular to f will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
    r = Vector3::Cross(f, r);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // Opposite directions have no cross product to turn about, so any axis perpendicular to a
  // serves; the second try covers a lying along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  // (sin, 1 + cos) of the full angle is proportional to (sin, cos) of its half, so normalising is
  // enough: at 90 degrees w is 1 / sqrt(2).
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to d = 1 the sine below nears zero and the division loses precision.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Unlike the vector Lerp, t is not clamped here.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  // Differences below about 0.16 degrees count as none, which lets RotateTowards land exactly on
  // its target.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return 2.0f * std::acos(Mathf::Clamp(d, 0.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3; the cap at 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

static float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Keeps tiny negative angles from reading as almost 360.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  // Matrix entries of R = Ry * Rx * Rz that isolate each angle.
  float r02 = 2.0f * (q.x * q.z + q.w * q.y);
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float r10 = 2.0f * (q.x * q.y + q.w * q.z);
  float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float r20 = 2.0f * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine just past 1, where asin returns NaN.
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ex = std::asin(sx), ey, ez;
  // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis. Roll is then set
  // to 0 and yaw carries both: (90, 30, 10) reads back as about (90, 20, 0).
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
