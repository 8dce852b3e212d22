#include "frontend/input/KeyboardJoystick.h"

namespace frontend {

namespace {
// Half the game's joystick radius (30% of the screen width): far enough to steer, near enough
// that the floating anchor never has to chase the pointer.
constexpr float OFFSET_OF_WIDTH = 0.14f;
// The game keeps its heading when the pointer is exactly level with (or above) the anchor, as
// a finger never is; a hair of the other axis makes a single key turn the character.
constexpr float NUDGE_PIXELS = 0.01f;
}  // namespace

uint8_t KeyboardJoystick::DirectionOf(std::string_view keyName) {
  if (keyName == "Up" || keyName == "W") return UP;
  if (keyName == "Down" || keyName == "S") return DOWN;
  if (keyName == "Left" || keyName == "A") return LEFT;
  if (keyName == "Right" || keyName == "D") return RIGHT;
  return 0;
}

engine::Vector2 KeyboardJoystick::Anchor(engine::Vector2 screenSize) {
  return {screenSize.x * 0.5f, screenSize.y / 3.0f};
}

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
  if (v == engine::Vector2{}) return anchor;
  engine::Vector2 held = anchor + v * (OFFSET_OF_WIDTH * screenSize.x);
  if (v.x == 0) held.x += NUDGE_PIXELS;
  if (v.y == 0) held.y += NUDGE_PIXELS;
  return held;
}

void KeyboardJoystick::SetHeld(uint8_t direction, bool held) {
  held_ = held ? (held_ | direction) : (held_ & ~direction);
}

void KeyboardJoystick::Update(engine::InputQueue& queue, engine::Vector2 screenSize, bool pointerFree) {
  if (!Steering()) {
    if (phase_ != Phase::Idle) queue.PointerRelease();
    phase_ = Phase::Idle;
    return;
  }
  if (phase_ == Phase::Idle) {
    if (!pointerFree) return;
    queue.PointerPress(Anchor(screenSize));
    phase_ = Phase::Pressed;
    return;
  }
  queue.PointerMove(HeldPosition(screenSize, held_));
  phase_ = Phase::Held;
}

}  // namespace frontend
