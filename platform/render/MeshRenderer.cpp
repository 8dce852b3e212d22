#include "platform/render/MeshRenderer.h"

#include "platform/core/World.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveType primitive, Color color) : primitive_(primitive) { SetColor(color); }

void MeshRenderer::SetCustomMesh(MeshRef mesh) {
  primitive_ = PrimitiveType::Custom;
  customMesh_ = std::move(mesh);
}

const MeshRef& MeshRenderer::mesh() const {
  return primitive_ == PrimitiveType::Custom ? customMesh_ : PrimitiveMeshes::Shared(primitive_);
}

void MeshRenderer::Awake() { GetWorld().GetService<RenderRegistry>().Add(*this); }

void MeshRenderer::OnDestroy() {
  if (auto* registry = GetWorld().FindService<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
