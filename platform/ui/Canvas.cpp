#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Vector2 Canvas::SizeFor(Vector2 screenSize) {
  if (screenSize.x <= 0) return {REFERENCE_WIDTH, 0.0f};
  const float scale = ScaleFor(screenSize);
  return {screenSize.x / scale, screenSize.y / scale};
}

float Canvas::ScaleFor(Vector2 screenSize) {
  if (screenSize.x <= 0) return 1.0f;
  // Past the widest phone shape the height sets the scale, so the HUD keeps its size on the
  // screen and the canvas grows wider instead.
  const float byWidth = screenSize.x / REFERENCE_WIDTH;
  return screenSize.y > 0 ? std::min(byWidth, screenSize.y / MIN_REFERENCE_HEIGHT) : byWidth;
}

Vector2 Canvas::size() const { return SizeFor(GetWorld().input().screenSize); }

float Canvas::scaleFactor() const { return ScaleFor(GetWorld().input().screenSize); }

Rect Canvas::pixelRect() const {
  Vector2 screen = GetWorld().input().screenSize;
  return {0, 0, screen.x, screen.y};
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  GetWorld().GetService<UiSystem>().Add(*this);
}

}  // namespace engine
