/*
 * Lists sprite renderers in the world's registry from Awake to OnDestroy and measures their quads.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

void SpriteRenderer::Awake() { GetWorld().GetService<RenderRegistry>().Add(*this); }

void SpriteRenderer::OnDestroy() {
  // The lookup can give null, and then there is no list to leave.
  if (auto* registry = GetWorld().FindService<RenderRegistry>()) registry->Remove(*this);
}

Bounds SpriteRenderer::localBounds() const {
  Vector2 pivot = sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
  float left = -pivot.x * size_.x, right = (1 - pivot.x) * size_.x;
  float bottom = -pivot.y * size_.y, top = (1 - pivot.y) * size_.y;
  if (!billboard_) return Bounds::FromMinMax({left, bottom, 0}, {right, top, 0});
  // Distance from the pivot to the farthest corner: size (6, 8) with a centred pivot gives sides 3
  // and 4, so 5.
  float reach = Vector2{std::max(-left, right), std::max(-bottom, top)}.Magnitude();
  return {Vector3{}, Vector3{reach, reach, reach}};
}

}  // namespace engine
