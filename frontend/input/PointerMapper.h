#pragma once

#include "platform/math/Vector.h"

namespace frontend {

// Converts what the window system reports (points from the window's top-left corner, or touch
// positions normalised to the window) into the engine's screen space: drawable pixels from
// the bottom-left corner, y up. On HiDPI displays a window point covers several pixels.
class PointerMapper {
 public:
  void SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  engine::Vector2 FromWindow(float x, float y) const;
  engine::Vector2 FromNormalized(float x, float y) const;
  engine::Vector2 DrawableSize() const { return {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)}; }

 private:
  int drawableWidth_ = 1, drawableHeight_ = 1;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace frontend
