#pragma once

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/Lighting.h"

namespace frontend {

// Soft blob shadows, drawn after the solid scene as decals over the resolved depth. First an
// instanced draw of boxes under the casters keeps, in the framebuffer's alpha, the darkest
// shade any blob gives each pixel; then one screen-wide triangle darkens every pixel by that
// shade, so overlapping blobs merge instead of stacking up.
class ShadowPass {
 public:
  explicit ShadowPass(const GlFunctions& gl) : gl_(gl) {}
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool Init(std::string& error);
  // Returns the number of draw calls.
  int Draw(const FrameData& frame, const Lighting& lighting, GLuint depthTexture);

 private:
  const GlFunctions& gl_;
  ShaderProgram program_;
  ShaderProgram apply_;
  GLuint emptyVao_ = 0;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
  size_t capacity_ = 0;
};

}  // namespace frontend
