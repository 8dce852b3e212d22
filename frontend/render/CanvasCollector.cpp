/*
 * Turns the world's UI into screen quads for one frame. Collect takes the root canvases in draw
 * order, works out the factor from canvas units to drawable pixels, and walks each tree depth
 * first, adding an object's image, then its label, then its children. Sliced images become up to
 * nine parts, filled ones are cropped or given a radial shape, and the rest become one quad. The
 * frame's view width must be set before Collect, because the factor depends on it.
 */
#include "frontend/render/CanvasCollector.h"

#include <algorithm>

#include "frontend/render/LabelGlyphs.h"
#include "platform/core/World.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace frontend {

using engine::Vector2;
using engine::Vector3;

namespace {

engine::Color ImageColor(const engine::Image& image) {
  return image.material ? image.color() * image.material->color() : image.color();
}

// Where the radial fills start, in turns clockwise from straight up, and how far they sweep.
struct RadialSetup {
  Vector2 center;
  float sweep;
  float start;
};

// A counter-clockwise fill starts at the other end of the same arc. Radial90 with origin 0 pivots
// on the bottom-left corner and spans up (0) to right (0.25), so clockwise starts at 0 and
// counter-clockwise at 0.25.
RadialSetup Radial(engine::FillMethod method, int origin, bool clockwise) {
  // The origin indexes tables of four entries, so values outside 0 to 3 are pulled to the nearest
  // end.
  origin = std::clamp(origin, 0, 3);
  switch (method) {
    case engine::FillMethod::Radial90: {
      static constexpr Vector2 CORNERS[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      float start = 0.25f * static_cast<float>(origin);
      return {CORNERS[origin], 0.25f, clockwise ? start : start + 0.25f};
    }
    case engine::FillMethod::Radial180: {
      static constexpr Vector2 EDGES[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float STARTS[4] = {0.75f, 0.0f, 0.25f, 0.5f};
      // A start may pass a full turn: origin 0 counter-clockwise gives 0.75 + 0.5 = 1.25, the same
      // direction as 0.25.
      return {EDGES[origin], 0.5f, clockwise ? STARTS[origin] : STARTS[origin] + 0.5f};
    }
    default: {
      static constexpr float STARTS[4] = {0.5f, 0.25f, 0.0f, 0.75f};  // bottom, right, top, left
      return {{0.5f, 0.5f}, 1.0f, STARTS[origin]};
    }
  }
}

}  // namespace

void CanvasCollector::Collect(engine::World& world, FrameData& out) {
  // Drops the list from the previous call, so a world without UI does not walk stale canvases.
  canvases_.clear();
  // Every canvas joins the world's UI when created; a world without one has nothing to draw.
  if (const auto* ui = world.FindService<engine::UiSystem>()) canvases_ = ui->RootCanvasesInDrawOrder();
  // If ScaleFor gives 2 for a screen 1000 wide and the view is 500 wide, the factor ends at 1.
  scale_ = engine::Canvas::ScaleFor(world.input().screenSize);
  // The game lays out for its screen; a drawable of another size shows the same layout scaled.
  if (world.input().screenSize.x > 0) scale_ *= static_cast<float>(out.view.width) / world.input().screenSize.x;
  for (engine::Canvas* canvas : canvases_) Walk(world, canvas->transform(), out);
}

void CanvasCollector::Walk(engine::World& world, engine::Transform& node, FrameData& out) {
  engine::GameObject& object = node.gameObject();
  // An inactive object hides its whole subtree, while a disabled image or label hides only itself
  // and the children are still visited.
  if (!object.activeInHierarchy()) return;
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (auto* image = object.GetComponent<engine::Image>(); image && image->enabled() && rect) AddImage(*image, *rect, out);
  if (auto* label = object.GetComponent<engine::TextLabel>(); label && label->enabled()) AddLabel(world, *label, out);
  for (engine::Transform* child : node.children()) Walk(world, *child, out);
}

void CanvasCollector::AddImage(const engine::Image& image, const engine::RectTransform& rect, FrameData& out) {
  engine::Color color = ImageColor(image);
  if (color.a <= 0.0f) return;
  Vector3 world[4];  // bottom-left, top-left, top-right, bottom-right
  rect.GetWorldCorners(world);
  // Three corners are enough even for a rotated element; other points come from At, which takes
  // fractions along its two edges.
  Corners corners{world[0] * scale_, world[3] * scale_, world[1] * scale_};
  int texture = image.sprite ? out.TextureIndex({image.sprite, nullptr}) : -1;

  if (!image.sprite) {
    QuadBuilder::Quad quad;
    quad.corners[0] = corners.bottomLeft;
    quad.corners[1] = corners.bottomRight;
    quad.corners[2] = corners.At(1, 1);
    quad.corners[3] = corners.topLeft;
    quad.color = color;
    float radius = image.material ? image.material->GetFloat(CORNER_RADIUS) : 0.0f;
    if (radius > 0) {
      quad.shape = QuadBuilder::ROUNDED;
      // The radius is in canvas units but the two lengths come from corners already scaled, so it
      // is scaled here to match them.
      quad.shapeParams[0] = radius * scale_;
      quad.shapeParams[1] = (corners.bottomRight - corners.bottomLeft).Magnitude();
      quad.shapeParams[2] = (corners.topLeft - corners.bottomLeft).Magnitude();
    }
    if (image.type == engine::ImageType::Filled) {
      AddFilled(image, corners, {0, 0}, {1, 1}, -1, color, out);
    } else {
      QuadBuilder(out.screen).Add(-1, quad);
    }
    return;
  }
  if (image.type == engine::ImageType::Sliced) {
    AddSliced(image, rect, corners, texture, color, out);
    return;
  }
  Vector2 min{0, 0}, max{1, 1};
  // Fits the sprite inside the element and centres it: a square sprite in a 200 by 100 element has
  // aspects 1 and 2, so w is 0.5 and x runs from 0.25 to 0.75.
  if (image.preserveAspect && image.sprite->width > 0 && image.sprite->height > 0) {
    Vector2 size = rect.size();
    float spriteAspect = static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height);
    // An element of zero height takes the sprite's aspect, which avoids dividing by zero and keeps
    // the full range.
    float rectAspect = size.y > 0 ? size.x / size.y : spriteAspect;
    if (rectAspect > spriteAspect) {
      float w = spriteAspect / rectAspect;
      min.x = (1 - w) * 0.5f;
      max.x = min.x + w;
    } else {
      float h = rectAspect / spriteAspect;
      min.y = (1 - h) * 0.5f;
      max.y = min.y + h;
    }
  }
  if (image.type == engine::ImageType::Filled) {
    AddFilled(image, corners, min, max, texture, color, out);
  } else {
    AddPart(corners, min, max, {0, 0}, {1, 1}, texture, color, out);
  }
}

// Cuts element and sprite into a matching 3 by 3 grid. With side borders of 20 and a sprite 60
// wide, an element 100 wide gets xs 0, 0.2, 0.8, 1 and us 0, 0.33, 0.67, 1: the borders keep their
// size and the middle stretches.
void CanvasCollector::AddSliced(const engine::Image& image, const engine::RectTransform& rect, const Corners& corners,
                                int texture, engine::Color color, FrameData& out) {
  const engine::Sprite& sprite = *image.sprite;
  Vector2 size = rect.size();
  if (size.x <= 0 || size.y <= 0 || sprite.width <= 0 || sprite.height <= 0) return;
  // Borders keep their size in canvas units (one per sprite pixel) unless the element is
  // smaller than both together, when they shrink alike.
  float left = sprite.borderLeft, right = sprite.borderRight, bottom = sprite.borderBottom, top = sprite.borderTop;
  float fitX = left + right > size.x ? size.x / (left + right) : 1.0f;
  float fitY = bottom + top > size.y ? size.y / (bottom + top) : 1.0f;
  float xs[4] = {0, left * fitX / size.x, 1 - right * fitX / size.x, 1};
  float ys[4] = {0, bottom * fitY / size.y, 1 - top * fitY / size.y, 1};
  auto w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  float us[4] = {0, left / w, 1 - right / w, 1};
  float vs[4] = {0, bottom / h, 1 - top / h, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // In an element only 30 wide, side borders of 20 shrink by 0.75 and meet at 0.5, leaving an
      // empty middle column to skip.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddPart(corners, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, texture, color,
              out);
    }
}

void CanvasCollector::AddFilled(const engine::Image& image, const Corners& corners, Vector2 min, Vector2 max,
                                int texture, engine::Color color, FrameData& out) {
  float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  Vector2 spriteMin{0, 0}, spriteMax{1, 1};
  // Cuts the element and the sprite by the same share, so the picture is revealed rather than
  // squeezed. With amount 0.25 from the end of a 0 to 1 range, lo and slo both become 0.75.
  auto crop = [&](int axis, bool fromEnd) {
    float& lo = axis == 0 ? min.x : min.y;
    float& hi = axis == 0 ? max.x : max.y;
    float& slo = axis == 0 ? spriteMin.x : spriteMin.y;
    float& shi = axis == 0 ? spriteMax.x : spriteMax.y;
    if (fromEnd) {
      lo = hi - (hi - lo) * amount;
      slo = 1 - amount;
    } else {
      hi = lo + (hi - lo) * amount;
      shi = amount;
    }
  };
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal:
      crop(0, image.fillOrigin == 1);
      AddPart(corners, min, max, spriteMin, spriteMax, texture, color, out);
      return;
    case engine::FillMethod::Vertical:
      crop(1, image.fillOrigin == 1);
      AddPart(corners, min, max, spriteMin, spriteMax, texture, color, out);
      return;
    default:
      break;
  }
  RadialSetup radial = Radial(image.fillMethod, image.fillOrigin, image.fillClockwise);
  // A radial fill keeps the quad at full size; the amount, start, direction, pivot and sweep
  // travel with it as shape parameters.
  QuadBuilder::Quad quad;
  quad.corners[0] = corners.At(min.x, min.y);
  quad.corners[1] = corners.At(max.x, min.y);
  quad.corners[2] = corners.At(max.x, max.y);
  quad.corners[3] = corners.At(min.x, max.y);
  quad.color = color;
  quad.shape = QuadBuilder::RADIAL;
  quad.shapeParams[0] = amount;
  quad.shapeParams[1] = radial.start;
  quad.shapeParams[2] = image.fillClockwise ? 1.0f : 0.0f;
  quad.shapeExtra[0] = radial.center.x;
  quad.shapeExtra[1] = radial.center.y;
  quad.shapeExtra[2] = radial.sweep;
  QuadBuilder(out.screen).Add(texture, quad);
}

// The local range says where in the element the part lies, the sprite range which piece of the
// picture it shows, both as fractions from the bottom-left. A sprite y of 0.75 becomes a texture v
// of 0.25.
void CanvasCollector::AddPart(const Corners& corners, Vector2 localMin, Vector2 localMax, Vector2 spriteMin,
                              Vector2 spriteMax, int texture, engine::Color color, FrameData& out) {
  QuadBuilder::Quad quad;
  quad.corners[0] = corners.At(localMin.x, localMin.y);
  quad.corners[1] = corners.At(localMax.x, localMin.y);
  quad.corners[2] = corners.At(localMax.x, localMax.y);
  quad.corners[3] = corners.At(localMin.x, localMax.y);
  // Sprite rows are stored from the top, so texture v runs downwards.
  quad.uvMin = {spriteMin.x, 1 - spriteMin.y};
  quad.uvMax = {spriteMax.x, 1 - spriteMax.y};
  quad.localMin = localMin;
  quad.localMax = localMax;
  quad.color = color;
  QuadBuilder(out.screen).Add(texture, quad);
}

void CanvasCollector::AddLabel(engine::World& world, const engine::TextLabel& label, FrameData& out) {
  if (label.alpha() <= 0.0f || label.text().empty()) return;
  auto& text = world.GetService<engine::TextService>();
  int texture = out.TextureIndex({nullptr, &text.Atlas(label.fontStyle())});
  const engine::Transform& t = label.transform();
  // Position and scale both take the factor, so glyphs grow along with their placement: a factor
  // of 2 moves (100, 50) to (200, 100) and doubles the scale.
  engine::Matrix4x4 m = engine::Matrix4x4::TRS(t.position() * scale_, t.rotation(), t.lossyScale() * scale_);
  QuadBuilder builder(out.screen);
  AddLabelGlyphs(builder, texture, label, text, m);
}

}  // namespace frontend
