#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Vector2 Canvas::SizeFor(Vector2 screenSize) {
  if (screenSize.x <= 0) return {REFERENCE_WIDTH, 0.0f};
  return {REFERENCE_WIDTH, screenSize.y * REFERENCE_WIDTH / screenSize.x};
}

float Canvas::ScaleFor(Vector2 screenSize) { return screenSize.x > 0 ? screenSize.x / REFERENCE_WIDTH : 1.0f; }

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
