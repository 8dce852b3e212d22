/*
 * Works out window rectangles in whole units from the usable area alone, without touching a
 * window. Both entry points settle the size first and then place it through Centred. MIN_SIDE wins
 * over fitting, so on a tiny display the result can be larger than the usable area.
 */
#include "frontend/window/WindowFit.h"

#include <algorithm>

namespace frontend {

namespace {

WindowRect Centred(int width, int height, const WindowRect& usable) {
  return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

}  // namespace

WindowRect WindowFit::Default(const WindowRect& usable) {
  int height = std::max(MIN_SIDE, usable.height);
  // Multiplied before dividing to keep precision: a height of 1170 gives 1170 * 18 / 39 = 540.
  int width = height * 2 * ASPECT_WIDE / ASPECT_TALL;
  // A display narrower than the phone's shape (a portrait monitor) limits the width instead.
  if (width > usable.width && usable.width > 0) {
    width = std::max(MIN_SIDE, usable.width);
    height = width * ASPECT_TALL / (2 * ASPECT_WIDE);
  }
  return Centred(width, height, usable);
}

WindowRect WindowFit::Within(const WindowRect& wanted, bool hasPosition, const WindowRect& usable) {
  int width = std::max(wanted.width, MIN_SIDE), height = std::max(wanted.height, MIN_SIDE);
  // Shrunk to fit, it keeps its shape.
  const double shrink = std::min({1.0, static_cast<double>(std::max(usable.width, MIN_SIDE)) / width,
                                  static_cast<double>(std::max(usable.height, MIN_SIDE)) / height});
  // 1080x2340 in a usable 1000x1170 shrinks by 0.5 to 540x1170.
  width = std::max(MIN_SIDE, static_cast<int>(width * shrink));
  height = std::max(MIN_SIDE, static_cast<int>(height * shrink));
  WindowRect r = Centred(width, height, usable);
  // Tested with the shrunk size, so a window that was too large may still keep its corner.
  const bool onScreen = wanted.x >= usable.x && wanted.y >= usable.y && wanted.x + width <= usable.x + usable.width &&
                        wanted.y + height <= usable.y + usable.height;
  if (hasPosition && onScreen) {
    r.x = wanted.x;
    r.y = wanted.y;
  }
  return r;
}

}  // namespace frontend
