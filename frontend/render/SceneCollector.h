#pragma once

#include "frontend/render/CanvasCollector.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/Lighting.h"

namespace engine {
class World;
class MeshRenderer;
class SpriteRenderer;
class TextLabel;
class ParticleSystem;
}  // namespace engine

namespace frontend {

// The CPU half of drawing: walks a world's renderers, labels, particles and canvas and fills a
// FrameData for a drawable of the given size. Reads the world, never changes it.
class SceneCollector {
 public:
  // The sun the shadows fall away from.
  void SetLighting(const Lighting& lighting) { lighting_ = lighting; }
  void Collect(engine::World& world, int width, int height, FrameData& out);

 private:
  void CollectView(engine::World& world, int width, int height, FrameData& out);
  void CollectMeshes(engine::World& world, FrameData& out);
  void AddMesh(const engine::MeshRenderer& renderer, FrameData& out);
  void CollectWorldQuads(engine::World& world, FrameData& out);
  void AddSprite(const engine::SpriteRenderer& renderer, FrameData& out);
  void AddWorldLabel(engine::World& world, const engine::TextLabel& label, FrameData& out);
  void AddParticles(const engine::ParticleSystem& system, FrameData& out);

  // World-space see-through things, sorted back to front before they become quads.
  struct WorldItem {
    float distance;
    const engine::SpriteRenderer* sprite;
    const engine::TextLabel* label;
    const engine::ParticleSystem* particles;
  };
  std::vector<WorldItem> items_;
  CanvasCollector canvas_;
  Lighting lighting_;
  engine::Vector4 frustum_[6];
  float pixelsPerUnitAtOne_ = 1;  // screen pixels of one world unit one unit in front of the camera
};

}  // namespace frontend
