/*
 * Chooses the mesh and outline to draw, and keeps the renderer listed in its world's
 * RenderRegistry from Awake to OnDestroy. The mesh is looked up on each call, so localBounds
 * follows a change of primitive or custom mesh at once.
 */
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

// Clearing the flag makes the next outlineMaterial call copy again, so edits made through that
// call do not reach the material given here.
void MeshRenderer::SetSharedOutlineMaterial(MaterialRef material) {
  sharedOutline_ = std::move(material);
  ownsOutline_ = false;
}

const MaterialRef& MeshRenderer::outlineMaterial() {
  if (!ownsOutline_) {
    sharedOutline_ = std::make_shared<Material>(sharedOutline_ ? *sharedOutline_ : Material("Outline"));
    ownsOutline_ = true;
  }
  return sharedOutline_;
}

float MeshRenderer::OutlineWidth() const {
  if (!sharedOutline_ || sharedOutline_->color().a <= 0.0f) return 0.0f;
  // A width set to 0 or below turns the outline off; the default applies only when the property is
  // absent.
  float width = sharedOutline_->HasFloat(OUTLINE_WIDTH) ? sharedOutline_->GetFloat(OUTLINE_WIDTH) : DEFAULT_OUTLINE_WIDTH;
  return width > 0.0f ? width : 0.0f;
}

Bounds MeshRenderer::localBounds() const {
  const MeshRef& m = mesh();
  return m ? Bounds::FromMinMax(m->boundsMin, m->boundsMax) : Bounds{};
}

void MeshRenderer::Awake() { GetWorld().GetService<RenderRegistry>().Add(*this); }

void MeshRenderer::OnDestroy() {
  // FindService may return null, so a renderer can be destroyed when there is no registry to
  // leave.
  if (auto* registry = GetWorld().FindService<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
