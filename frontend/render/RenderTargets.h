#pragma once

#include "frontend/gl/GlFunctions.h"

namespace frontend {

// The framebuffers of a frame: the 3D scene goes into a multisampled colour + depth buffer;
// its depth is resolved into a texture the shadow decals read, and its colour into a plain
// texture the UI is drawn over before it goes to the window (or back to the CPU).
class RenderTargets {
 public:
  explicit RenderTargets(const GlFunctions& gl) : gl_(gl) {}
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // (Re)allocates for a size; the sample count falls back to what the driver allows.
  void Ensure(int width, int height, int samples);

  void BindScene() const;
  // Copies the scene's depth into depthTexture() (the scene stays bound for drawing).
  void ResolveDepth() const;
  // Resolves the scene's colour into the final buffer and binds it.
  void ResolveColorAndBindFinal() const;
  // Copies the final picture to the window's framebuffer.
  void PresentToDefault(int windowFramebuffer = 0) const;
  void BindFinalForRead() const;

  GLuint depthTexture() const { return depthTexture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void Release();

  const GlFunctions& gl_;
  int width_ = 0, height_ = 0, samples_ = 0, requestedSamples_ = -1;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint depthFbo_ = 0, depthTexture_ = 0;
  GLuint finalFbo_ = 0, finalColor_ = 0;
};

}  // namespace frontend
