#pragma once

#include "platform/core/Component.h"
#include "platform/core/Input.h"

namespace engine {

// The root of a screen-space UI: 720 units wide on portrait screens, as tall as the screen's
// aspect makes it; on screens wider than 9:16 (landscape windows) it is 1280 units tall and as
// wide as the aspect makes it, so the HUD never grows past its size on a 9:16 phone. Its object's rect transform covers the screen, so the world position of an
// element below it is its position in canvas units from the screen's bottom-left corner.
// Canvases draw in order of `sortingOrder`, then of creation; an element of a later canvas
// lies on top of every element of an earlier one.
class Canvas : public Component {
 public:
  static constexpr float REFERENCE_WIDTH = 720.0f;
  static constexpr float MIN_REFERENCE_HEIGHT = 1280.0f;

  int sortingOrder = 0;

  // Canvas units for a screen of `screenSize` pixels.
  static Vector2 SizeFor(Vector2 screenSize);
  // Pixels per canvas unit.
  static float ScaleFor(Vector2 screenSize);

  Vector2 size() const;
  float scaleFactor() const;
  // The screen it covers, in pixels.
  Rect pixelRect() const;
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }
  // A canvas inside another canvas's hierarchy is a plain part of that one.
  bool isRootCanvas() const;

 protected:
  void Awake() override;
};

}  // namespace engine
