#pragma once

#include "platform/camera/Ray.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

// What a camera sees from: its pose and lens. The projection is a perspective one with a
// vertical field of view; screen positions are pixels from the bottom-left, y up.
struct CameraState {
  static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
  static constexpr float DEFAULT_NEAR = 0.3f;
  static constexpr float DEFAULT_FAR = 1000.0f;

  Vector3 position{};
  Quaternion rotation{};
  float fieldOfView = DEFAULT_FIELD_OF_VIEW;  // vertical, degrees
  float nearClipPlane = DEFAULT_NEAR;
  float farClipPlane = DEFAULT_FAR;

  // Pixels (x, y) and the depth along the view direction in world units (z); points behind
  // the camera come out with a negative depth.
  Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
  // (0, 0) bottom-left to (1, 1) top-right for a screen of this width-to-height ratio.
  Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;
  // The ray from the near plane through a pixel.
  Ray ScreenPointToRay(Vector2 screen, Vector2 screenSize) const;
  // The point at depth `screen.z` under pixel (screen.x, screen.y).
  Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);

 private:
  // View-space direction through a viewport point at depth 1.
  Vector3 ViewDirection(Vector2 viewport, float aspect) const;
};

}  // namespace engine
