#include "platform/render/SpriteRenderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

void SpriteRenderer::Awake() { GetWorld().GetService<RenderRegistry>().Add(*this); }

void SpriteRenderer::OnDestroy() {
  if (auto* registry = GetWorld().FindService<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
