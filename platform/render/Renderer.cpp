#include "platform/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialRef material) {
  sharedMaterial_ = std::move(material);
  ownsMaterial_ = false;
}

const MaterialRef& Renderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = std::make_shared<Material>(sharedMaterial_ ? *sharedMaterial_ : Material());
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

const Matrix4x4& Renderer::WorldMatrix() const {
  const Transform& t = transform();
  if (matrixVersion_ != t.poseVersion()) {
    worldMatrix_ = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
    matrixVersion_ = t.poseVersion();
  }
  return worldMatrix_;
}

}  // namespace engine
