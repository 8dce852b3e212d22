#pragma once

#include <cstdint>
#include <string_view>

#include "frontend/input/KeyBindings.h"
#include "platform/core/Input.h"
#include "platform/math/Vector.h"

namespace frontend {

// Arrow keys and WASD (or a game pad's left stick) steer the game's floating joystick the way a
// finger does: a virtual pointer goes down at an anchor (the middle of the screen, in its lower
// third) on one frame and is then held at an offset from it in the held keys' direction. The press and the first
// offset land on different frames because the game anchors its joystick where the pointer
// went down.
class KeyboardJoystick {
 public:
  enum Direction : uint8_t { UP = 1, DOWN = 2, LEFT = 4, RIGHT = 8 };
  // How far the stick must lean before it steers: pads rest a little off centre.
  static constexpr float STICK_DEAD_ZONE = 0.25f;

  // The direction a key name steers under `keys`, or 0 for any other key.
  static uint8_t DirectionOf(std::string_view keyName, const KeyBindings& keys = {});
  static engine::Vector2 Anchor(engine::Vector2 screenSize);
  // Where the virtual pointer is held for a set of held directions (the anchor when they cancel).
  static engine::Vector2 HeldPosition(engine::Vector2 screenSize, uint8_t directions);

  void SetHeld(uint8_t direction, bool held);
  // A game pad's stick, x right and y up in [-1, 1]; inside the dead zone it lets go, and while
  // it leans it steers instead of the keys.
  void SetStick(engine::Vector2 stick);
  void ReleaseAll() {
    held_ = 0;
    stick_ = {};
  }
  bool Steering() const { return Direction() != engine::Vector2{}; }
  bool OwnsPointer() const { return phase_ != Phase::Idle; }

  // Once per frame, before the world samples input. `pointerFree` is false while a mouse button
  // or a finger holds the pointer, which then wins over the keys. True on the frame the virtual
  // pointer went down at the anchor (it gives no direction yet).
  bool Update(engine::InputQueue& queue, engine::Vector2 screenSize, bool pointerFree, bool allowed = true);

 private:
  enum class Phase { Idle, Pressed, Held };
  static engine::Vector2 Vector(uint8_t directions);
  // The stick's direction while it leans, else the held keys'.
  engine::Vector2 Direction() const;

  uint8_t held_ = 0;
  engine::Vector2 stick_{};
  Phase phase_ = Phase::Idle;
};

}  // namespace frontend
