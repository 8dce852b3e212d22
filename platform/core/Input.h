#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/math/Vector.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// What the game sees of the pointer, keys and screen during one frame. Positions are pixels
// with the origin at the bottom-left, y up.
struct InputState {
  bool pointerDown = false;      // went down this frame
  bool pointerHeld = false;      // is down now
  bool pointerUp = false;        // went up this frame
  Vector2 pointerPosition{};
  std::unordered_set<std::string> keysDown;  // keys that went down this frame
  std::string typedText;                     // characters typed this frame, UTF-8, in order
  Vector2 screenSize{1080, 2340};
  Rect safeArea{0, 0, 1080, 2340};

  ScreenOrientation Orientation() const {
    return screenSize.x > screenSize.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
  }
  bool GetKeyDown(const std::string& key) const { return keysDown.count(key) != 0; }
};

// Collects what the platform reports between frames; the world samples it once a frame, so
// a press and a release inside one frame are both seen.
class InputQueue {
 public:
  void PointerPress(Vector2 position);
  void PointerMove(Vector2 position);
  void PointerRelease();
  void KeyDown(const std::string& key);
  // Text the keyboard produced (after layout and shift), for text fields; keys stay KeyDown.
  void TypeText(std::string_view utf8);
  void SetScreen(Vector2 size, Rect safeArea);

  // Moves the pending events into `frame` and starts collecting the next frame's.
  void Sample(InputState& frame);
  bool IsHeld() const { return held_; }
  Vector2 Position() const { return position_; }

 private:
  bool held_ = false, pressed_ = false, released_ = false;
  Vector2 position_{};
  std::unordered_set<std::string> keys_;
  std::string typed_;
  Vector2 screenSize_{1080, 2340};
  Rect safeArea_{0, 0, 1080, 2340};
};

}  // namespace engine
