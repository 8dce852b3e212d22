/*
 * Gathers input events between frames and hands them over in Sample. Held state, position and
 * screen carry over to the next frame; presses, releases, keys and text do not.
 */
#include "platform/core/Input.h"

namespace engine {

void InputQueue::PointerPress(Vector2 position) {
  position_ = position;
  // A repeated press while held is not a new one.
  if (!held_) pressed_ = true;
  held_ = true;
}

void InputQueue::PointerMove(Vector2 position) { position_ = position; }

void InputQueue::PointerRelease() {
  if (held_) released_ = true;
  held_ = false;
}

void InputQueue::KeyDown(const std::string& key) { keys_.insert(key); }

void InputQueue::TypeText(std::string_view utf8) { typed_.append(utf8); }

void InputQueue::SetScreen(Vector2 size, Rect safeArea) {
  screenSize_ = size;
  safeArea_ = safeArea;
}

void InputQueue::Sample(InputState& frame) {
  frame.pointerDown = pressed_;
  frame.pointerUp = released_;
  frame.pointerHeld = held_;
  frame.pointerPosition = position_;
  // Swapping reuses both containers' storage; the clear drops the previous frame's keys.
  frame.keysDown.swap(keys_);
  keys_.clear();
  frame.typedText.swap(typed_);
  typed_.clear();
  frame.screenSize = screenSize_;
  frame.safeArea = safeArea_;
  pressed_ = released_ = false;
}

}  // namespace engine
