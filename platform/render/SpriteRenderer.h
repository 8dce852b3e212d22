#pragma once

#include "platform/math/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererList.h"
#include "platform/render/Sprite.h"

namespace engine {

// Draws a sprite on a quad in the world: world icons, the thinking bubble, the progress ring.
// The quad lies in the object's x-y plane, facing -z, unless it is a billboard, which turns
// to face the camera and keeps only the object's position and scale.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteRef sprite) : sprite_(std::move(sprite)) {}

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  // Width and height of the quad in world units, before the object's scale.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  bool billboard() const { return billboard_; }
  void SetBillboard(bool billboard) { billboard_ = billboard; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The quad in the x-y plane; a billboard, which may face any way, gets the cube around every
  // way it can turn about its pivot.
  Bounds localBounds() const override;

 private:
  template <class>
  friend class RendererList;
  SpriteRef sprite_;
  Vector2 size_{1, 1};
  bool billboard_ = false;
  size_t registryIndex_ = 0;
};

}  // namespace engine
