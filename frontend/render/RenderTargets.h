#pragma once

#include "frontend/gl/GlFunctions.h"

namespace frontend {

// The framebuffers of a frame. Solid geometry goes into a multisampled colour + depth buffer,
// where the anti-aliasing matters; both are then resolved into the final colour and depth
// textures, and everything soft-edged (shadows, see-through things, the UI) is drawn there at
// one sample a pixel. Without multisampling the solid geometry goes straight into the final
// buffers: a resolve would only copy every pixel.
class RenderTargets {
 public:
  explicit RenderTargets(const GlFunctions& gl) : gl_(gl) {}
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // (Re)allocates for a size; the sample count falls back to what the driver allows.
  void Ensure(int width, int height, int samples);

  void BindScene() const;
  // Resolves the scene's colour and depth into the final buffers and binds them.
  void ResolveAndBindFinal() const;
  void BindFinal() const;
  // Copies the final picture to the window's framebuffer of `width` x `height` pixels, scaled
  // smoothly when the sizes differ, and leaves that framebuffer bound.
  void PresentToDefault(int width, int height) const;
  void BindFinalForRead() const;

  GLuint depthTexture() const { return finalDepth_; }
  GLuint colorTexture() const { return finalColor_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  bool multisampled() const { return samples_ > 0; }

 private:
  void Release();
  GLuint Texture(GLenum internalFormat, GLenum format, GLenum type, GLenum filter) const;

  const GlFunctions& gl_;
  int width_ = 0, height_ = 0, samples_ = 0, requestedSamples_ = -1;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint finalFbo_ = 0, finalColor_ = 0, finalDepth_ = 0;
};

}  // namespace frontend
