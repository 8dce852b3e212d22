/*
 * Pointer input becomes a heading or a steering sample in Update, and FixedUpdate turns the latest
 * one into the body's velocity. The two share touchStartPosition, touchPosition, rotation and
 * isTouching, whose meaning depends on movementType: in Drag the start is a trailing anchor, in
 * Slide it is the previous frame's position. Physics steps outside the InGame state stop the body,
 * while input is still read. Both modes apply gravity by probing for a platform below, and that
 * probe also tells hexagon tiles they were touched.
 */
#include "player/CharMovement.h"

#include <cmath>

#include "bonus/HexagonController.h"
#include "character/CharAnimator.h"
#include "store/CharCollector.h"
#include "player/CharInteractor.h"
#include "gameplay/GameplayManager.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiSystem.h"
#include "ui/JoystickView.h"

namespace game {

namespace {

// The yaw about the vertical axis as a rotation: 0 faces +z, 90 faces +x.
Quaternion Yaw(float degrees) { return Quaternion::Euler(0.0f, degrees, 0.0f); }

}  // namespace

void CharMovement::Start() {
  LoadManagers();
  rigidbody = GetComponent<engine::RigidBody>();
  collector = GetComponent<CharCollector>();
  animator = GetComponent<CharAnimator>();
  // The interactor may sit on this object or on a child; the one here wins.
  CharInteractor* own = GetComponent<CharInteractor>();
  interactor = own ? own : gameObject().GetComponentInChildren<CharInteractor>();
  joystickView = GetWorld().FindObjectOfType<JoystickView>();
  if (animator) animator->SetAnimation(AnimationType::IdleEmptyHand, -1, true, false, false);
}

void CharMovement::Update() {
  if (movementType != MovementType::Drag) HideJoystick();  // the run steers by sliding, no joystick
  isTouching = movementType == MovementType::Drag ? ProcessTouchForDragType() : ProcessTouchForSlideType();
}

// Velocity is rebuilt on each step in play. The height test comes after the move, so a character
// below FALL_OUT_HEIGHT dies in either mode.
void CharMovement::FixedUpdate() {
  if (!IsInGame()) {
    StopChar();
    return;
  }
  if (movementType == MovementType::Drag) MoveByDrag();
  else MoveBySlide();
  if (transform().position().y < FALL_OUT_HEIGHT && Need(gameplayManager, "gameplayManager")) gameplayManager->Die();
}

bool CharMovement::ProcessTouchForDragType() {
  const engine::InputState& input = GetWorld().input();
  // A press on a button belongs to the button for as long as it is held.
  if (input.pointerDown) pressOnUi_ = PressLandsOnUi(input.pointerPosition);
  // Anchor and finger start at the same point, so a fresh press has no offset: rotation keeps its
  // last value and the character already runs that way.
  if (input.pointerDown && !pressOnUi_) touchStartPosition = touchPosition = input.pointerPosition;
  // A press that began on a button steers nothing, even after the pointer slides off it; the flag
  // is cleared once the pointer is no longer held.
  if (!input.pointerHeld || pressOnUi_) {
    if (!input.pointerHeld) pressOnUi_ = false;
    HideJoystick();
    return false;
  }
  touchPosition = input.pointerPosition;

  // The radius in pixels: 30 percent of a 1000 pixel wide screen is 300. It divides both offsets,
  // so it must not be zero. With it the anchor moves once the finger is more than 150 pixels away;
  // at 180 pixels to the side cx is 0.6, and the new anchor lies 0.6 * 75 = 45 pixels behind the
  // finger.
  const float radius = touchWidthPercent * ScreenWidth() / 100.0f;
  const float dx = (touchPosition.x - touchStartPosition.x) / radius;
  const float dy = (touchPosition.y - touchStartPosition.y) / radius;
  const float cx = engine::Mathf::Clamp(dx, -1.0f, 1.0f);
  const float cy = engine::Mathf::Clamp(dy, -1.0f, 1.0f);
  // x comes first in atan2, so the angle is measured from +y towards +x, matching Yaw: straight
  // right gives 90. Adding 360 before fmod turns -90 into 270 and keeps the result in 0 to 360.
  const float heading = std::fmod(std::atan2(cx, cy) * engine::Mathf::Rad2Deg + 360.0f, 360.0f);

  // The anchor trails the finger, so turning back never needs a long drag across the screen.
  if (Vector2::Distance(touchStartPosition, touchPosition) > radius * ANCHOR_PULL_RADIUS)
    touchStartPosition = touchPosition - Vector2{cx, cy} * (radius * ANCHOR_TRAIL);
  // Any offset from the anchor is a direction: a mouse on whole pixels is often exactly level.
  if (dx != 0.0f || dy != 0.0f) rotation = heading;
  ShowJoystick(radius);
  return true;
}

// Each sample is the pointer's motion since the previous frame. A zero touchPosition marks that no
// touch is tracked; a press fills it, so the first sample of a touch has no motion.
bool CharMovement::ProcessTouchForSlideType() {
  const engine::InputState& input = GetWorld().input();
  // A finger lifted and put down again within one frame starts a new touch: the release's
  // reset comes first, so the press is not lost to it.
  if (input.pointerUp) {
    // Zeroing both points also makes the difference zero, so MoveBySlide lets the character
    // straighten up after a release.
    if (IsInGame()) touchStartPosition = touchPosition = Vector2{0.0f, 0.0f};
    if (!input.pointerDown || !input.pointerHeld) return false;
  }
  if (input.pointerDown) touchPosition = input.pointerPosition;
  if (!input.pointerHeld) return false;
  if (touchPosition.SqrMagnitude() < 1e-10f) return false;
  // The old position must be saved before the next line overwrites it, or the sample would always
  // be zero.
  touchStartPosition = touchPosition;
  touchPosition = input.pointerPosition;
  return true;
}

void CharMovement::MoveByDrag() {
  TurnTowards(rotation);
  const bool carrying = IsCarrying();
  AnimationType animation;
  if (isTouching) {
    const float yaw = rotation * engine::Mathf::Deg2Rad;
    // Sine goes to x and cosine to z because yaw 0 faces +z: at 90 degrees and speed 5 the
    // velocity is 5 along x and about 0 along z.
    velocity.x = std::sin(yaw) * dragMoveSpeed;
    velocity.z = std::cos(yaw) * dragMoveSpeed;
    animation = carrying ? AnimationType::RunIdleCarrying : AnimationType::RunIdleEmptyHand;
  } else {
    velocity.x = velocity.z = 0.0f;
    animation = carrying ? AnimationType::IdleCarrying : AnimationType::IdleEmptyHand;
  }
  if (animator) animator->SetAnimation(animation, -1, true, isTouching, false);
  // Gravity is taken off per physics step, not scaled by time: at 0.5, three steps in the air give
  // -1.5. Standing on a platform sets it back to 0.
  velocity.y = IsFalling() ? velocity.y - gravity : 0.0f;
  if (rigidbody) rigidbody->SetVelocity(velocity);
}

void CharMovement::MoveBySlide() {
  const float dt = GetWorld().time().Delta();
  // The sample as a percentage of the screen width, so steering feels the same at different
  // resolutions: 10 pixels on a 1000 pixel screen is 1, which at steerSpeed 5 gives a sideways
  // speed of 5. The default limit is 50.
  const float d = (touchPosition.x - touchStartPosition.x) * 100.0f / ScreenWidth();
  velocity.z = slideMoveSpeed;
  if (isTouching) {
    velocity.x = engine::Mathf::Clamp(d * steerSpeed, -10.0f * maxSteerSpeed, 10.0f * maxSteerSpeed);
    if (animator) animator->SetAnimation(AnimationType::RunRunner, -1, true, true, false);
  } else {
    velocity.x = 0.0f;
  }

  // Outside the track steering outwards does nothing, and the character is drawn back in.
  float centre = 0.0f;
  // On the next track the middle line is shifted by the x distance between the two parkour points.
  if (isInNextParkour && Need(gameplayManager, "gameplayManager"))
    centre = gameplayManager->nextParkourPoint.x - gameplayManager->pastParkourPoint.x;
  const Vector3 p = transform().position();
  // Inside the track the target is the current x, so the pull at the end moves nothing.
  float target = p.x;
  if (p.x < centre - platformRadius) {
    target = centre - platformRadius;
    if (d < 0.0f) velocity.x = 0.0f;
  } else if (p.x > centre + platformRadius) {
    target = centre + platformRadius;
    if (d > 0.0f) velocity.x = 0.0f;
  }

  velocity.y = IsFalling() ? velocity.y - gravity : 0.0f;
  // This lean is a yaw about the vertical axis, not a roll: at tiltAmount 13 a sample of 1 is
  // already cut to 10 degrees.
  rotation = engine::Mathf::Clamp(d * tiltAmount, -MAX_TILT, MAX_TILT);
  TurnTowards(rotation);
  if (rigidbody) rigidbody->SetVelocity(velocity);
  const Vector3 now = transform().position();
  // Closes part of the gap to the edge: at x 2.4 with the edge at 2.05 and a dt of 0.02, a fifth
  // of 0.35 brings x to 2.33. The cap at 1 prevents overshooting on a long step.
  transform().SetPosition({now.x + (target - now.x) * std::min(1.0f, TURN_RATE * dt), now.y, now.z});
}

// Only the body is zeroed. The velocity field keeps its value, so an interrupted fall continues
// from its old speed.
void CharMovement::StopChar() {
  if (rigidbody) rigidbody->SetVelocity(Vector3::Zero());
  const bool carrying = movementType == MovementType::Drag && IsCarrying();
  if (animator)
    animator->SetAnimation(carrying ? AnimationType::IdleCarrying : AnimationType::IdleEmptyHand, -1, true, false,
                           false);
}

bool CharMovement::IsFalling() {
  GetWorld().GetService<engine::PhysicsWorld>().RaycastAll(transform().position(), Vector3::Down(),
                                                             GROUND_PROBE_LENGTH, true, groundHits_);
  bool standing = false;
  for (const engine::RaycastHit& hit : groundHits_) {
    // Hits without the platform tag neither hold the character up nor get told.
    if (!hit.gameObject || !hit.gameObject->CompareTag(PLATFORM_TAG)) continue;
    // Every tile under the player is told, not only the first the ray met.
    if (auto* hexagon = hit.gameObject->GetComponent<HexagonController>()) hexagon->HexagonTouched();
    standing = true;
  }
  return !standing;
}

void CharMovement::TurnTowards(float yaw) {
  // A share of the remaining angle, so the turn slows as it nears the goal: a dt of 0.02 covers a
  // fifth of it.
  const float t = TURN_RATE * GetWorld().time().Delta();
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), Yaw(yaw), t));
}

bool CharMovement::IsCarrying() const { return collector && !collector->productsInHand.empty(); }

// A missing manager counts as not in game, which makes FixedUpdate stop the character.
bool CharMovement::IsInGame() const { return Need(gameplayManager, "gameplayManager") && gameplayManager->gameState == GameState::InGame; }

bool CharMovement::PressLandsOnUi(Vector2 screen) const {
  const engine::Selectable* target = GetWorld().GetService<engine::UiSystem>().PressTargetAt(screen);
  // PressTargetAt also returns elements that are not interactable; a press on those still steers.
  return target && target->IsInteractable();
}

void CharMovement::ShowJoystick(float radius) {
  JoystickView* view = joystickView.Get();
  if (!view) return;
  // Touches are tracked outside play too, but the joystick is drawn only in play.
  if (gameplayManager && gameplayManager->gameState == GameState::InGame)
    view->Show(touchStartPosition, touchPosition, radius);
  else
    view->Hide();
}

void CharMovement::HideJoystick() {
  if (JoystickView* view = joystickView.Get()) view->Hide();
}

float CharMovement::ScreenWidth() const { return GetWorld().input().screenSize.x; }

}  // namespace game
