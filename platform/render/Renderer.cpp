/*
 * Gives a renderer its own material on demand and a world box derived from a cached world matrix.
 */
#include "platform/render/Renderer.h"

#include <cmath>

namespace engine {

void Renderer::SetSharedMaterial(MaterialRef material) {
  sharedMaterial_ = std::move(material);
  // Makes the next material() call copy again; otherwise edits through it would reach every
  // renderer that shares this material.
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

Bounds Renderer::bounds() const {
  const Matrix4x4& m = WorldMatrix();
  Bounds local = localBounds();
  // Each world axis spans the absolute rotated-and-scaled half sizes of the local box.
  Vector3 e = local.extents;
  // Half sizes (2, 1, 0) turned 90 degrees about z give x = 0*2 + 1*1 = 1 and y = 1*2 + 0*1 = 2.
  // Without fabs, terms of opposite sign would cancel and shrink the box.
  Vector3 extents{std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                  std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                  std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
  return {m.MultiplyPoint(local.center), extents};
}

}  // namespace engine
