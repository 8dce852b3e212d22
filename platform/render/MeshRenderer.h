#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererList.h"

namespace engine {

// Draws one mesh, a built-in shape or a custom convex mesh, in a flat colour.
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

  // Blob shadows go under renderers that cast them (characters, products).
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class>
  friend class RendererList;
  PrimitiveType primitive_ = PrimitiveType::Box;
  MeshRef customMesh_;
  bool castShadows_ = false;
  size_t registryIndex_ = 0;
};

}  // namespace engine
