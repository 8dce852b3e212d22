#pragma once

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"

namespace engine {

// What every drawable component shares: a colour, an optional material and the world matrix
// of its object. The drawn colour is the renderer's colour times its material's colour.
class Renderer : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // The material as assigned, possibly shared with other renderers; null for none.
  const MaterialRef& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialRef material);
  // This renderer's own material: on first use a copy of the shared one (or a fresh white
  // one) replaces it, so edits through it change this renderer only.
  const MaterialRef& material();

  Color DrawColor() const { return sharedMaterial_ ? color_ * sharedMaterial_->color() : color_; }
  bool IsVisible() const { return isActiveAndEnabled(); }
  // Object to world, from the transform's position, rotation and scale; recomputed only
  // after the transform moved.
  const Matrix4x4& WorldMatrix() const;
  // The axis-aligned world box around what this renderer draws, as its transform places it now.
  Bounds bounds() const;

 protected:
  Renderer() = default;
  // The box around the drawn surface in the object's own space.
  virtual Bounds localBounds() const = 0;

 private:
  Color color_ = Color::White();
  MaterialRef sharedMaterial_;
  bool ownsMaterial_ = false;
  mutable Matrix4x4 worldMatrix_;
  mutable uint64_t matrixVersion_ = 0;
};

}  // namespace engine
