/*
 * Feeds one pointer and named key presses from mouse, touch, keyboard and pad into the engine's
 * queue. The owner decides whose pointer events count: the first source to press takes the
 * pointer, and the others are ignored until it is let go. Mouse and touch reach the queue as they
 * arrive, while held keys and the stick wait for BeginFrame, which runs the joystick.
 */
#include "frontend/input/InputRouter.h"

namespace frontend {

void InputRouter::SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  mapper_.SetMetrics(windowWidth, windowHeight, drawableWidth, drawableHeight);
  engine::Vector2 size = mapper_.DrawableSize();
  queue_.SetScreen(size, engine::Rect{0, 0, size.x, size.y});
}

void InputRouter::MouseButton(bool down, float windowX, float windowY) {
  if (down && owner_ == Owner::None) {
    owner_ = Owner::Mouse;
    queue_.PointerPress(mapper_.FromWindow(windowX, windowY));
  } else if (!down && owner_ == Owner::Mouse) {
    // Moves to the release point first, since the button event may carry a position that no motion
    // event reported.
    queue_.PointerMove(mapper_.FromWindow(windowX, windowY));
    Release();
  }
}

void InputRouter::MouseMove(float windowX, float windowY) {
  // A hovering mouse moves no finger: the pointer only follows it while the button is down.
  if (owner_ == Owner::Mouse) queue_.PointerMove(mapper_.FromWindow(windowX, windowY));
}

void InputRouter::TouchDown(int64_t finger, float x, float y) {
  if (owner_ != Owner::None) return;
  owner_ = Owner::Touch;
  finger_ = finger;
  queue_.PointerPress(mapper_.FromNormalized(x, y));
}

void InputRouter::TouchMove(int64_t finger, float x, float y) {
  if (owner_ == Owner::Touch && finger == finger_) queue_.PointerMove(mapper_.FromNormalized(x, y));
}

void InputRouter::TouchUp(int64_t finger) {
  if (owner_ == Owner::Touch && finger == finger_) Release();
}

void InputRouter::Key(bool down, bool repeat, const std::string& name) {
  // Runs for key-up too: a held direction must be cleared then, and the early return below would
  // skip it.
  if (uint8_t direction = KeyboardJoystick::DirectionOf(name, keys_)) joystick_.SetHeld(direction, down);
  if (!down || repeat) return;
  queue_.KeyDown(name);
  if (KeyBindings::Has(keys_.pause, name)) queue_.KeyDown(PAUSE_KEY);
}

void InputRouter::PadButton(bool down, std::string_view button) {
  if (!down) return;
  // The keys a menu answers to: Escape backs out, Return presses, Up and Down move the focus.
  if (button == "start" || button == "b") queue_.KeyDown(PAUSE_KEY);
  if (button == "a") queue_.KeyDown("Return");
  if (button == "dpup") queue_.KeyDown("Up");
  if (button == "dpdown") queue_.KeyDown("Down");
}

void InputRouter::LoseFocus() {
  joystick_.ReleaseAll();
  stick_ = {};
  // A pointer held by the keyboard is left to BeginFrame: with nothing steering, Update releases
  // it and the owner returns to None.
  if (owner_ == Owner::Mouse || owner_ == Owner::Touch) Release();
}

bool InputRouter::BeginFrame(bool steeringAllowed) {
  // After a mouse release between frames, the first BeginFrame sees the flag and refuses the keys;
  // the second lets them press.
  bool free = (owner_ == Owner::None && !releasedSinceFrame_) || owner_ == Owner::Keyboard;
  releasedSinceFrame_ = false;
  bool anchoring = joystick_.Update(queue_, mapper_.DrawableSize(), free, steeringAllowed);
  if (joystick_.OwnsPointer()) {
    owner_ = Owner::Keyboard;
  } else if (owner_ == Owner::Keyboard) {
    owner_ = Owner::None;
  }
  return anchoring;
}

void InputRouter::Release() {
  queue_.PointerRelease();
  owner_ = Owner::None;
  releasedSinceFrame_ = true;
}

}  // namespace frontend
