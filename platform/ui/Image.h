#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class ImageType {
  Simple,  // the sprite stretched over the rectangle
  Sliced,  // nine-slice by the sprite's borders
  Filled,  // only the part given by fillAmount and fillMethod is drawn
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture on the canvas, filling its object's rect transform. Without a sprite it draws a
// plain rectangle of its colour.
class Image : public Component {
 public:
  SpriteRef sprite;
  MaterialRef material;  // optional; the default UI material when empty
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Where the fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial
  // fills 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Whether it catches pointer presses (for the buttons above it in the hierarchy).
  bool raycastTarget = true;

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // 0..1, clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Sizes the rect transform to the sprite's pixels.
  void SetNativeSize();

 private:
  Color color_ = Color::White();
  float fillAmount_ = 1.0f;
};

}  // namespace engine
