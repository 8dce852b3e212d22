/*
 * Keeps the fill amount within 0 to 1 and sizes the rectangle to the sprite, leaving it alone
 * without a sprite.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  auto* rect = GetComponent<RectTransform>();
  if (!sprite || !rect) return;
  rect->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

}  // namespace engine
