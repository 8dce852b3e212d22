#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"
#include "platform/render/Sprite.h"
#include "platform/text/Font.h"

namespace frontend {

// Everything one frame draws, gathered from the world on the CPU and handed to the GPU side in
// one piece. Building it touches no GL, so its cost and contents can be measured and tested
// without a context.

struct MeshInstance {
  float model[16];
  float color[4];
  float outlineWidth = 0;  // world units the outline hull stands off the surface; outlines only
};

// Instances of one mesh, split so that see-through ones are drawn after everything solid, and
// the outlines of those that have one (a second material) drawn as an inverted hull. Solid
// things lying flat (floors, floor tiles, shelf boards, coins on the ground) are kept apart:
// they are drawn after everything that stands, the highest first, so the pixels that people,
// shelves and upper layers cover fail the depth test before they are shaded. A store's floor is
// several layers deep (ground, floor, tiles); drawn bottom up, every layer was shaded.
struct MeshBatch {
  std::vector<MeshInstance> opaque;
  std::vector<MeshInstance> flat;
  std::vector<float> flatTops;  // the world height of the top of each of `flat`
  std::vector<MeshInstance> transparent;
  std::vector<MeshInstance> outlines;
  bool Empty() const { return opaque.empty() && flat.empty() && transparent.empty() && outlines.empty(); }
  void Clear() {
    opaque.clear();
    flat.clear();
    flatTops.clear();
    transparent.clear();
    outlines.clear();
  }
  void AddFlat(const MeshInstance& instance, float top) {
    flat.push_back(instance);
    flatTops.push_back(top);
  }
  // Puts `flat` highest top first; equal tops keep the order they came in.
  void SortFlat();
};

// A soft dark spot cast straight down from under a shadow caster onto whatever lies below.
struct BlobShadow {
  float centerX, bottomY, centerZ, radius;
  float reach, strength, pad0 = 0, pad1 = 0;
};

// A picture the GPU side uploads once and then refers to: a sprite, or a font's atlas.
struct TextureSource {
  engine::SpriteRef sprite;
  const engine::FontAtlas* atlas = nullptr;
  const void* Key() const { return sprite ? static_cast<const void*>(sprite.get()) : atlas; }
};

// Textured, coloured triangles in world space (sprites, text, particles) or on the screen (the
// UI canvas), in drawing order, cut into runs that share a texture.
struct QuadVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
  // Position inside the element (0..1) and the shape drawn there (see Shaders.h).
  float localX = 0, localY = 0;
  float shape[4] = {0, 0, 0, 0};
  float shapeExtra[4] = {0, 0, 0, 0};
};

struct QuadRun {
  int texture = -1;  // index into FrameData::textures; -1 draws untextured
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

struct QuadList {
  std::vector<QuadVertex> vertices;
  std::vector<QuadRun> runs;
  void Clear() {
    vertices.clear();
    runs.clear();
  }
};

struct ViewSetup {
  engine::Matrix4x4 view;
  engine::Matrix4x4 projection;
  engine::Matrix4x4 viewProjection;
  engine::Vector3 cameraPosition{};
  engine::Vector3 cameraRight{1, 0, 0};
  engine::Vector3 cameraUp{0, 1, 0};
  engine::Vector3 cameraForward{0, 0, 1};
  int width = 1, height = 1;  // drawable pixels
};

struct FrameData {
  ViewSetup view;
  std::array<MeshBatch, static_cast<size_t>(engine::PrimitiveType::Custom)> primitives;
  // Round shapes too small on screen for their full detail (see LowDetailMeshes): a middle
  // copy, and a coarse one for the smaller still.
  std::array<MeshBatch, static_cast<size_t>(engine::PrimitiveType::Custom)> midDetail;
  std::array<MeshBatch, static_cast<size_t>(engine::PrimitiveType::Custom)> lowDetail;
  // Spheres only a few pixels across, coarser still.
  MeshBatch tinySpheres;
  // Sliced pieces and other custom meshes, each its own geometry.
  std::unordered_map<const engine::Mesh*, std::pair<engine::MeshRef, MeshBatch>> customs;
  std::vector<BlobShadow> shadows;
  std::vector<TextureSource> textures;
  QuadList world;  // drawn inside the 3D scene, depth-tested
  QuadList screen; // the UI canvas, on top, in canvas order

  void Clear();
  // Index of a texture in `textures`, adding it the first time a frame sees it.
  int TextureIndex(const TextureSource& source);
  size_t MeshInstanceCount() const;
  // Every batch's flat instances, highest first (see MeshBatch).
  void SortFlat();
  size_t OutlineCount() const;

 private:
  std::unordered_map<const void*, int> textureIndex_;
};

}  // namespace frontend
