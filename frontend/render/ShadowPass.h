#pragma once

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/Lighting.h"
#include "frontend/render/ShadowFootprint.h"

namespace frontend {

// Soft blob shadows, drawn after the solid scene as decals over its resolved depth. First an
// instanced draw of boxes under the casters keeps, in a shade buffer at a fraction of the
// scene's resolution, the darkest shade any blob gives each pixel (so overlapping blobs merge
// instead of stacking up); then one screen-wide triangle blends the frame towards the shadow
// colour by that shade. The spots are soft, so half resolution (a quarter of the work) costs
// nothing to the eye, and a quarter of it, on a software renderer, next to nothing. The blend
// covers only the screen rectangles the decal boxes can reach (ShadowFootprint).
class ShadowPass {
 public:
  explicit ShadowPass(const GlFunctions& gl) : gl_(gl) {}
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool Init(std::string& error);
  // The shade buffer's width and height are the scene's divided by this.
  void SetResolutionDivisor(int divisor) { divisor_ = divisor; }
  // Fills the shade buffer for a scene of `width` x `height` pixels; leaves its own framebuffer
  // and viewport bound. Draw calls made.
  int Accumulate(const FrameData& frame, const Lighting& lighting, GLuint depthTexture, int width, int height);
  // Darkens whatever framebuffer is bound (the scene's, with its viewport, `width` x `height`
  // pixels) by the shade, where the frame's shadows can reach. Draw calls made.
  int Apply(const FrameData& frame, const Lighting& lighting, int width, int height);
  // The pixels the last Apply blended, over all of the scene's.
  float appliedCoverage() const { return appliedCoverage_; }

 private:
  void EnsureTarget(int width, int height);
  void Upload(const std::vector<BlobShadow>& shadows);
  // The footprint's rectangles as clip-space triangles in `rects_`; returns their vertex count.
  GLsizei UploadFootprint(int width, int height);

  const GlFunctions& gl_;
  ShaderProgram decal_;
  ShaderProgram apply_;
  GLuint rectsVao_ = 0, rects_ = 0;
  size_t rectsCapacity_ = 0;
  std::vector<float> rectCorners_;
  ShadowFootprint footprint_;
  float appliedCoverage_ = 0;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
  size_t capacity_ = 0;
  GLuint fbo_ = 0, shade_ = 0;
  int width_ = 0, height_ = 0;
  int divisor_ = 2;
};

}  // namespace frontend
