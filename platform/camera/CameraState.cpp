/*
 * Converts between world, viewport and screen positions for a perspective camera, and interpolates
 * between two camera states. Going to the screen, a point is moved into view space, divided by its
 * depth and scaled to the 0 to 1 range, then to pixels; the reverse path builds a view-space
 * direction at depth 1 and scales it. Both directions use the same half-angle tangent and aspect,
 * so a change to one needs the matching change in the other.
 */
#include "platform/camera/CameraState.h"

#include <cmath>

namespace engine {

namespace {

constexpr float MIN_DEPTH = 1e-6f;

float Aspect(Vector2 screenSize) { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }

}  // namespace

Vector3 CameraState::WorldToViewportPoint(Vector3 world, float aspect) const {
  Vector3 view = Quaternion::Inverse(rotation) * (world - position);
  // Keeps the divisor away from zero for points level with the camera, without changing its sign.
  float depth = std::fabs(view.z) < MIN_DEPTH ? (view.z < 0 ? -MIN_DEPTH : MIN_DEPTH) : view.z;
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float ndcX = view.x / (depth * tanHalf * aspect);
  // With a 60 degree field of view tanHalf is about 0.577, so a point 5.77 up at depth 10 gives 1,
  // the top edge.
  float ndcY = view.y / (depth * tanHalf);
  // The depth returned is the unclamped one, so its sign still tells front from behind.
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, view.z};
}

Vector3 CameraState::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
  Vector3 v = WorldToViewportPoint(world, Aspect(screenSize));
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

Vector3 CameraState::ViewDirection(Vector2 viewport, float aspect) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {(viewport.x * 2.0f - 1.0f) * tanHalf * aspect, (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
}

Ray CameraState::ScreenPointToRay(Vector2 screen, Vector2 screenSize) const {
  Vector2 viewport{screenSize.x > 0 ? screen.x / screenSize.x : 0.5f, screenSize.y > 0 ? screen.y / screenSize.y : 0.5f};
  Vector3 view = ViewDirection(viewport, Aspect(screenSize));
  // The view direction has z = 1, so scaling it by nearClipPlane lands exactly on the near plane;
  // normalizing it first would pull points off the screen centre short of it.
  return {position + rotation * (view * nearClipPlane), (rotation * view).Normalized()};
}

Vector3 CameraState::ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const {
  Vector2 viewport{screenSize.x > 0 ? screen.x / screenSize.x : 0.5f, screenSize.y > 0 ? screen.y / screenSize.y : 0.5f};
  // The direction stays unnormalized here, which makes screen.z a depth along the view axis and
  // not a distance from the camera.
  return position + rotation * (ViewDirection(viewport, Aspect(screenSize)) * screen.z);
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = Vector3::Lerp(a.position, b.position, t);
  s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  s.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
  s.nearClipPlane = Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t);
  s.farClipPlane = Mathf::Lerp(a.farClipPlane, b.farClipPlane, t);
  return s;
}

}  // namespace engine
