#pragma once

#include <vector>

#include "frontend/render/FrameData.h"
#include "frontend/render/QuadBuilder.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class TextLabel;
class Transform;
class World;
}  // namespace engine

namespace frontend {

// Turns the UI canvases into screen quads in drawing order: canvases by sorting order, and in
// each the tree depth first, an element before its children and earlier siblings first, so
// what is drawn last lies on top, as the UI's hit testing expects. Images draw plain,
// nine-sliced or filled (horizontal, vertical, radial), and without a sprite as a rectangle
// with rounded corners when their material has "_CornerRadius" (canvas units); labels draw
// from the font atlas with their rich-text colours and sizes.
class CanvasCollector {
 public:
  static constexpr const char* CORNER_RADIUS = "_CornerRadius";

  void Collect(engine::World& world, FrameData& out);

 private:
  // An element's rectangle on the screen, as its four corners in pixels.
  struct Corners {
    engine::Vector3 bottomLeft, bottomRight, topLeft;
    engine::Vector3 At(float u, float v) const {
      return bottomLeft + (bottomRight - bottomLeft) * u + (topLeft - bottomLeft) * v;
    }
  };

  void Walk(engine::World& world, engine::Transform& node, FrameData& out);
  void AddImage(const engine::Image& image, const engine::RectTransform& rect, FrameData& out);
  void AddSliced(const engine::Image& image, const engine::RectTransform& rect, const Corners& corners,
                 int texture, engine::Color color, FrameData& out);
  void AddFilled(const engine::Image& image, const Corners& corners, engine::Vector2 min, engine::Vector2 max,
                 int texture, engine::Color color, FrameData& out);
  void AddLabel(engine::World& world, const engine::TextLabel& label, FrameData& out);
  // A part of the element (local 0..1, y up) showing a part of the sprite (0..1, y up).
  void AddPart(const Corners& corners, engine::Vector2 localMin, engine::Vector2 localMax, engine::Vector2 spriteMin,
               engine::Vector2 spriteMax, int texture, engine::Color color, FrameData& out);

  std::vector<engine::Canvas*> canvases_;
  float scale_ = 1;  // pixels per canvas unit
};

}  // namespace frontend
