/*
 * Joins the transform's pose and the component's lens fields into one CameraState, and writes such
 * a state back. State and Apply cover the same five values, so a lens value added to one belongs
 * in the other.
 */
#include "platform/camera/Camera.h"

#include "platform/core/World.h"

namespace engine {

Vector2 Camera::pixelSize() const { return GetWorld().input().screenSize; }

float Camera::aspect() const {
  Vector2 size = pixelSize();
  // A height of zero gives a square ratio instead of a division by zero; 1080 by 2340 gives about
  // 0.46.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

CameraState Camera::State() const {
  CameraState s;
  s.position = transform().position();
  s.rotation = transform().rotation();
  s.fieldOfView = fieldOfView;
  s.nearClipPlane = nearClipPlane;
  s.farClipPlane = farClipPlane;
  return s;
}

void Camera::Apply(const CameraState& state) {
  transform().SetPositionAndRotation(state.position, state.rotation);
  fieldOfView = state.fieldOfView;
  nearClipPlane = state.nearClipPlane;
  farClipPlane = state.farClipPlane;
}

}  // namespace engine
