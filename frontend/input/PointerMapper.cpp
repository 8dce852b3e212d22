/*
 * Scales window or normalised positions to drawable pixels and flips y to point up.
 */
#include "frontend/input/PointerMapper.h"

#include <algorithm>

namespace frontend {

void PointerMapper::SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Sizes below 1 count as 1, which keeps the divisions below defined when a size is 0.
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  scaleX_ = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowWidth, 1));
  scaleY_ = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(windowHeight, 1));
}

engine::Vector2 PointerMapper::FromWindow(float x, float y) const {
  // With an 800 by 600 window and a 1600 by 1200 drawable, (100, 50) becomes (200, 1100).
  return {x * scaleX_, static_cast<float>(drawableHeight_) - y * scaleY_};
}

engine::Vector2 PointerMapper::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

}  // namespace frontend
