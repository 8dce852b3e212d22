/*
 * Binds the names used in data files to getters and setters of the renderer components, so a
 * loaded value passes through the same setters that code calls. The shape names are registered
 * first, then each component gets the common renderer properties followed by its own.
 */
#include "platform/render/RenderComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

// Both accessor pairs are named through the Renderer base, so one template serves both component
// types.
template <class T>
void AddRendererFields(TypeBuilder<T>& type) {
  type.Property("color", &Renderer::color, &Renderer::SetColor)
      .Property("material", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial);
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  // These names repeat the table in PrimitiveType.cpp. A new shape has to be added in both places,
  // or data files and ParsePrimitiveType will accept different names.
  registry.RegisterEnum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box},
                                                         {"Sphere", PrimitiveType::Sphere},
                                                         {"Cylinder", PrimitiveType::Cylinder},
                                                         {"Capsule", PrimitiveType::Capsule},
                                                         {"Plane", PrimitiveType::Plane},
                                                         {"Quad", PrimitiveType::Quad},
                                                         {"HexPrism", PrimitiveType::HexPrism},
                                                         {"Custom", PrimitiveType::Custom}});

  auto mesh = registry.Register<MeshRenderer>("MeshRenderer");
  AddRendererFields(mesh);
  // The outline is bound to the shared accessors because outlineMaterial() would give the renderer
  // a private copy merely by being read.
  mesh.Property("primitive", &MeshRenderer::primitive, &MeshRenderer::SetPrimitive)
      .Property("castShadows", &MeshRenderer::castShadows, &MeshRenderer::SetCastShadows)
      .Property("outlineMaterial", &MeshRenderer::sharedOutlineMaterial, &MeshRenderer::SetSharedOutlineMaterial);

  auto sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
  AddRendererFields(sprite);
  sprite.Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
      .Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize)
      .Property("billboard", &SpriteRenderer::billboard, &SpriteRenderer::SetBillboard);
}

}  // namespace engine
