#pragma once

#include <cstdint>
#include <string>

#include "frontend/input/KeyboardJoystick.h"
#include "frontend/input/PointerMapper.h"
#include "platform/core/Input.h"

namespace frontend {

// Turns window-system input into the engine's input queue: one primary pointer fed by the
// left mouse button, the first finger or the keyboard joystick, whichever took it first, and
// key presses by name. Knows nothing of SDL, so tests feed it events directly.
class InputRouter {
 public:
  static constexpr const char* PAUSE_KEY = "Escape";

  explicit InputRouter(engine::InputQueue& queue) : queue_(queue) {}

  // Window size in points and drawable size in pixels; also tells the game its screen.
  void SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  const PointerMapper& mapper() const { return mapper_; }

  void MouseButton(bool down, float windowX, float windowY);
  void MouseMove(float windowX, float windowY);
  // Touch positions normalised to the window, from its top-left corner.
  void TouchDown(int64_t finger, float x, float y);
  void TouchMove(int64_t finger, float x, float y);
  void TouchUp(int64_t finger);
  // `name`: single uppercase letters ("G"), "Escape", "F12", "Up"... Auto-repeats are ignored.
  // A key bound to pausing also reaches the game as "Escape", the key the game pauses on.
  void Key(bool down, bool repeat, const std::string& name);
  void SetKeyBindings(KeyBindings keys) { keys_ = std::move(keys); }
  // A game pad: the left stick steers as the keys do (x right, y up, each in [-1, 1]); Start
  // pauses and B walks back, as Escape does; A presses the focused button (Return) and the
  // d-pad moves the focus (Up, Down).
  void Stick(float x, float y) {
    stick_ = {x, y};
    joystick_.SetStick(stick_);
  }
  void StickX(float x) { Stick(x, stick_.y); }
  void StickY(float y) { Stick(stick_.x, y); }
  void PadButton(bool down, std::string_view button);
  const KeyBindings& keyBindings() const { return keys_; }
  // Characters typed (after keyboard layout and shift), for text fields.
  void Text(const std::string& utf8) { queue_.TypeText(utf8); }
  // Focus went away: nothing stays held (the release would otherwise never arrive).
  void LoseFocus();

  // Once per frame, before the world samples the queue. True when the keys just put the pointer
  // down at the joystick's anchor: their direction follows on the next frame. While steering is
  // not allowed (a menu is open) the keys' virtual finger lets go and stays up.
  bool BeginFrame(bool steeringAllowed = true);

 private:
  enum class Owner { None, Mouse, Touch, Keyboard };
  void Release();

  engine::InputQueue& queue_;
  PointerMapper mapper_;
  KeyboardJoystick joystick_;
  KeyBindings keys_;
  engine::Vector2 stick_{};
  Owner owner_ = Owner::None;
  int64_t finger_ = 0;
  // A pointer let go of since the last frame; the keys wait a frame, so the game sees the
  // release and the keyboard's press apart.
  bool releasedSinceFrame_ = false;
};

}  // namespace frontend
