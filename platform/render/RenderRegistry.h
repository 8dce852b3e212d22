#pragma once

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererList.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

class World;

// Every mesh and sprite renderer of a world, so the front end walks two flat lists per frame
// instead of the scene tree. Renderers join when they are created and leave when destroyed;
// hidden ones (inactive object, disabled renderer) stay listed and answer IsVisible() false.
class RenderRegistry {
 public:
  explicit RenderRegistry(World& world);

  void Add(MeshRenderer& renderer) { meshes_.Add(renderer); }
  void Remove(MeshRenderer& renderer) { meshes_.Remove(renderer); }
  void Add(SpriteRenderer& renderer) { sprites_.Add(renderer); }
  void Remove(SpriteRenderer& renderer) { sprites_.Remove(renderer); }

  // In creation order. A renderer destroyed while a caller walks a list leaves a null entry
  // there until the next read; the front end reads between frames, where none can appear.
  const std::vector<MeshRenderer*>& MeshRenderers() { return meshes_.Items(); }
  const std::vector<SpriteRenderer*>& SpriteRenderers() { return sprites_.Items(); }

 private:
  RendererList<MeshRenderer> meshes_;
  RendererList<SpriteRenderer> sprites_;
};

}  // namespace engine
