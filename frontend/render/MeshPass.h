#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/GpuMesh.h"
#include "frontend/render/Lighting.h"

namespace frontend {

// Draws every mesh instance of a frame: one instanced call per built-in shape and per custom
// mesh, solid ones first (standing, then flat), then the outlines of those that have one (one
// more call per shape with outlines), see-through ones after with blending and no depth writes.
class MeshPass {
 public:
  explicit MeshPass(const GlFunctions& gl) : gl_(gl) {}
  bool Init(std::string& error);

  // Returns the number of draw calls.
  int DrawOpaque(const FrameData& frame, const Lighting& lighting);
  int DrawTransparent(const FrameData& frame, const Lighting& lighting);
  // Triangles drawn since the last opaque pass began.
  size_t triangles() const { return triangles_; }

 private:
  void Begin(const FrameData& frame, const Lighting& lighting);
  GpuMesh& Custom(const engine::Mesh* key, const engine::MeshRef& mesh);
  int Draw(GpuMesh& mesh, const std::vector<MeshInstance>& instances);
  // One of the solid lists of every batch.
  int DrawSolid(const FrameData& frame, std::vector<MeshInstance> MeshBatch::*list);
  int DrawOutlines(const FrameData& frame, const Lighting& lighting);
  void SweepCustoms(const FrameData& frame);

  const GlFunctions& gl_;
  ShaderProgram program_;
  ShaderProgram outline_;
  size_t triangles_ = 0;
  std::array<std::unique_ptr<GpuMesh>, static_cast<size_t>(engine::PrimitiveType::Custom)> primitives_;
  std::array<std::unique_ptr<GpuMesh>, static_cast<size_t>(engine::PrimitiveType::Custom)> midDetail_;
  std::array<std::unique_ptr<GpuMesh>, static_cast<size_t>(engine::PrimitiveType::Custom)> lowDetail_;
  std::unique_ptr<GpuMesh> tinySphere_;
  struct CustomEntry {
    std::weak_ptr<const engine::Mesh> mesh;
    std::unique_ptr<GpuMesh> gpu;
  };
  std::unordered_map<const engine::Mesh*, CustomEntry> customs_;
};

}  // namespace frontend
