#pragma once

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"

namespace engine {

// A camera drawing the whole screen. The one on the object tagged "MainCamera" is the main
// camera, which the camera system moves; its screen is the world's input screen.
class Camera : public Component {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

  float fieldOfView = CameraState::DEFAULT_FIELD_OF_VIEW;  // vertical, degrees
  float nearClipPlane = CameraState::DEFAULT_NEAR;
  float farClipPlane = CameraState::DEFAULT_FAR;

  Vector2 pixelSize() const;
  float aspect() const;
  // Its transform's pose with its lens.
  CameraState State() const;
  void Apply(const CameraState& state);

  Vector3 WorldToScreenPoint(Vector3 world) const { return State().WorldToScreenPoint(world, pixelSize()); }
  Vector3 WorldToViewportPoint(Vector3 world) const { return State().WorldToViewportPoint(world, aspect()); }
  Ray ScreenPointToRay(Vector2 screen) const { return State().ScreenPointToRay(screen, pixelSize()); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return State().ScreenToWorldPoint(screen, pixelSize()); }
};

}  // namespace engine
