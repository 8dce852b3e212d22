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
  void Key(bool down, bool repeat, const std::string& name);
  // Characters typed (after keyboard layout and shift), for text fields.
  void Text(const std::string& utf8) { queue_.TypeText(utf8); }
  // Focus went away: nothing stays held (the release would otherwise never arrive).
  void LoseFocus();

  // Once per frame, before the world samples the queue.
  void BeginFrame();

 private:
  enum class Owner { None, Mouse, Touch, Keyboard };
  void Release();

  engine::InputQueue& queue_;
  PointerMapper mapper_;
  KeyboardJoystick joystick_;
  Owner owner_ = Owner::None;
  int64_t finger_ = 0;
  // A pointer let go of since the last frame; the keys wait a frame, so the game sees the
  // release and the keyboard's press apart.
  bool releasedSinceFrame_ = false;
};

}  // namespace frontend
