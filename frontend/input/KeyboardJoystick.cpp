/*
 * Imitates a finger on the game's joystick from held direction bits or a pad's stick. SetHeld and
 * SetStick only record state; Update turns it into a press, then moves, then a release. The phase
 * remembers whether the virtual pointer is down, so each press is matched by a single release.
 */
#include "frontend/input/KeyboardJoystick.h"

namespace frontend {

namespace {
// Half the game's joystick radius (30% of the screen width): far enough to steer, near enough
// that the floating anchor never has to chase the pointer.
constexpr float OFFSET_OF_WIDTH = 0.14f;
}  // namespace

uint8_t KeyboardJoystick::DirectionOf(std::string_view keyName, const KeyBindings& keys) {
  if (KeyBindings::Has(keys.up, keyName)) return UP;
  if (KeyBindings::Has(keys.down, keyName)) return DOWN;
  if (KeyBindings::Has(keys.left, keyName)) return LEFT;
  if (KeyBindings::Has(keys.right, keyName)) return RIGHT;
  return 0;
}

engine::Vector2 KeyboardJoystick::Anchor(engine::Vector2 screenSize) {
  return {screenSize.x * 0.5f, screenSize.y / 3.0f};
}

// Opposite keys cancel, and a diagonal is brought to unit length: up and right give about (0.71,
// 0.71), so it pushes no farther than a single key.
engine::Vector2 KeyboardJoystick::Vector(uint8_t directions) {
  engine::Vector2 v{};
  if (directions & UP) v.y += 1;
  if (directions & DOWN) v.y -= 1;
  if (directions & RIGHT) v.x += 1;
  if (directions & LEFT) v.x -= 1;
  return v.Normalized();
}

engine::Vector2 KeyboardJoystick::HeldPosition(engine::Vector2 screenSize, uint8_t directions) {
  engine::Vector2 v = Vector(directions);
  engine::Vector2 anchor = Anchor(screenSize);
  return anchor + v * (OFFSET_OF_WIDTH * screenSize.x);
}

void KeyboardJoystick::SetStick(engine::Vector2 stick) {
  stick_ = stick.Magnitude() < STICK_DEAD_ZONE ? engine::Vector2{} : stick;
}

engine::Vector2 KeyboardJoystick::Direction() const {
  // Past the dead zone only the stick's angle counts: (0.3, 0) steers as hard as (1, 0).
  return stick_ != engine::Vector2{} ? stick_.Normalized() : Vector(held_);
}

void KeyboardJoystick::SetHeld(uint8_t direction, bool held) {
  held_ = held ? (held_ | direction) : (held_ & ~direction);
}

bool KeyboardJoystick::Update(engine::InputQueue& queue, engine::Vector2 screenSize, bool pointerFree, bool allowed) {
  if (!Steering() || !allowed) {
    if (phase_ != Phase::Idle) queue.PointerRelease();
    phase_ = Phase::Idle;
    return false;
  }
  if (phase_ == Phase::Idle) {
    // A refusal leaves the phase idle, so the press is tried again on the next frame while the
    // keys stay held.
    if (!pointerFree) return false;
    queue.PointerPress(Anchor(screenSize));
    phase_ = Phase::Pressed;
    return true;
  }
  // The width sets the offset on both axes: on a 1000 by 600 screen, holding up puts the pointer
  // at (500, 340).
  queue.PointerMove(Anchor(screenSize) + Direction() * (OFFSET_OF_WIDTH * screenSize.x));
  phase_ = Phase::Held;
  return false;
}

}  // namespace frontend
