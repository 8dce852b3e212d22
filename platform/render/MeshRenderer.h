#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererList.h"

namespace engine {

// Draws one mesh, a built-in shape or a custom convex mesh, in a flat colour, optionally with a
// second material drawn as an outline around it (see outlineMaterial).
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType primitive, Color color = Color::White());

  PrimitiveType primitive() const { return primitive_; }
  // A built-in shape; Custom keeps the current custom mesh.
  void SetPrimitive(PrimitiveType primitive) { primitive_ = primitive; }
  // Switches to Custom and draws `mesh` (null draws nothing).
  void SetCustomMesh(MeshRef mesh);
  // What gets drawn: the shared built-in shape or the custom mesh; null when there is none.
  const MeshRef& mesh() const;

  // The outline: its material's colour is the outline's colour and its float OUTLINE_WIDTH the
  // width in world units (DEFAULT_OUTLINE_WIDTH when the material has none). Null draws none.
  static constexpr const char* OUTLINE_WIDTH = "_OutlineWidth";
  static constexpr float DEFAULT_OUTLINE_WIDTH = 0.03f;
  const MaterialRef& sharedOutlineMaterial() const { return sharedOutline_; }
  void SetSharedOutlineMaterial(MaterialRef material);
  // This renderer's own outline material, copied from the shared one on first use (as
  // material() does for the base one); a fresh white one when there was none.
  const MaterialRef& outlineMaterial();
  // The width to draw, 0 when there is no outline or it is fully transparent.
  float OutlineWidth() const;

  // Blob shadows go under renderers that cast them (characters, products).
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  Bounds localBounds() const override;

 private:
  template <class>
  friend class RendererList;
  PrimitiveType primitive_ = PrimitiveType::Box;
  MeshRef customMesh_;
  bool castShadows_ = false;
  MaterialRef sharedOutline_;
  bool ownsOutline_ = false;
  size_t registryIndex_ = 0;
};

}  // namespace engine
