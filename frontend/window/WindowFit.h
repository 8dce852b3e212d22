#pragma once

namespace frontend {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const WindowRect&) const = default;
};

// Where the game window goes on a display: the shape of a phone held upright (9:19.5), as tall
// as the display's usable area allows, and never larger or off the screen however it was last
// left. `usable` is the room for the window's contents: the display's usable area less the
// window's frame.
class WindowFit {
 public:
  static constexpr int ASPECT_WIDE = 9;
  static constexpr int ASPECT_TALL = 39;  // 19.5, doubled with the width
  static constexpr int MIN_SIDE = 120;

  // The default window inside `usable`, centred.
  static WindowRect Default(const WindowRect& usable);
  // A size asked for (the command line, or the last session) shrunk to fit inside `usable`,
  // keeping its shape; a position that would put it outside is replaced by the centre.
  static WindowRect Within(const WindowRect& wanted, bool hasPosition, const WindowRect& usable);
};

}  // namespace frontend
