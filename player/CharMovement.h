#pragma once

#include <vector>

#include "core/DuoBehaviour.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class RigidBody;
}

namespace game {

class CharAnimator;
class CharCollector;
class CharInteractor;
class JoystickView;

// Moves the player: a floating joystick under the finger in the store (Drag), forward running
// with sideways slide steering on the bonus run (Slide). Input is read every frame, the body's
// velocity set every physics step. Its presence is what makes an object the player.
class CharMovement : public DuoBehaviour {
 public:
  static constexpr const char* PLATFORM_TAG = "Platform";
  static constexpr float GROUND_PROBE_LENGTH = 0.1f;
  static constexpr float FALL_OUT_HEIGHT = -5.0f;
  static constexpr float TURN_RATE = 10.0f;  // spherical interpolation factor per second
  static constexpr float ANCHOR_PULL_RADIUS = 0.5f;
  static constexpr float ANCHOR_TRAIL = 0.25f;
  static constexpr float MAX_TILT = 10.0f;

  float gravity = 0.5f;
  float touchWidthPercent = 30.0f;
  float dragMoveSpeed = 5.0f;
  float slideMoveSpeed = 11.0f;
  float steerSpeed = 5.0f;
  float maxSteerSpeed = 5.0f;
  float platformRadius = 2.05f;
  float tiltAmount = 13.0f;
  Vector2 touchStartPosition{-1.0f, -1.0f};
  Vector2 touchPosition{-1.0f, -1.0f};
  float rotation = 0.0f;
  bool isTouching = false;
  Vector3 velocity{};
  Ref<engine::RigidBody> rigidbody;
  Ref<CharCollector> collector;
  Ref<CharAnimator> animator;
  Ref<CharInteractor> interactor;
  Ref<JoystickView> joystickView;
  MovementType movementType = MovementType::Drag;
  bool isInNextParkour = false;

  void UpdateMovementState(MovementType type) { movementType = type; }
  // The floating joystick; true while the pointer is held.
  bool ProcessTouchForDragType();
  // The run's steering; true when this frame gives a motion sample.
  bool ProcessTouchForSlideType();
  // A ray straight down finds no platform under the character; platforms hit are told so.
  bool IsFalling();

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void MoveByDrag();
  void MoveBySlide();
  void StopChar();
  void TurnTowards(float yaw);
  bool IsCarrying() const;
  bool IsInGame() const;
  float ScreenWidth() const;
  bool PressLandsOnUi(Vector2 screen) const;
  // The floating joystick on the HUD, where the scene has one.
  void ShowJoystick(float radius);
  void HideJoystick();

  std::vector<engine::RaycastHit> groundHits_;
  bool pressOnUi_ = false;
};

}  // namespace game
