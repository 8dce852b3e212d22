#pragma once

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/TextureCache.h"

namespace frontend {

// Textured triangles in runs: one draw call per run of one texture. Used twice a frame, for
// the see-through things inside the scene and for the UI canvas over it.
class QuadPass {
 public:
  QuadPass(const GlFunctions& gl, TextureCache& textures) : gl_(gl), textures_(textures) {}
  ~QuadPass();
  QuadPass(const QuadPass&) = delete;
  QuadPass& operator=(const QuadPass&) = delete;

  bool Init(std::string& error);
  // `matrix` maps the vertices to clip space. Returns the number of draw calls.
  int Draw(const FrameData& frame, const QuadList& list, const engine::Matrix4x4& matrix, bool depthTested);

 private:
  const GlFunctions& gl_;
  TextureCache& textures_;
  ShaderProgram program_;
  GLuint vao_ = 0, vertices_ = 0;
  size_t capacity_ = 0;
};

}  // namespace frontend
