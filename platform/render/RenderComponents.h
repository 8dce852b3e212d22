#pragma once

namespace engine {

class ComponentRegistry;

// Makes MeshRenderer, SpriteRenderer and the PrimitiveType enum known to data files.
// "material" is a material's resource path; the renderers share it.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
