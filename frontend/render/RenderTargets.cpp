/*
 * Owns the off-screen buffers a frame is drawn into and moves the picture between them and the
 * window. Ensure must run before the binds and whenever the size or sample count may have changed.
 * A frame then goes from BindScene through ResolveAndBindFinal to PresentToDefault, and the same
 * calls work with or without multisampling.
 */
#include "frontend/render/RenderTargets.h"

#include <algorithm>

namespace frontend {

RenderTargets::~RenderTargets() { Release(); }

void RenderTargets::Release() {
  // Ensure makes the final framebuffer in either mode, so zero here means nothing is allocated.
  if (!finalFbo_) return;
  if (sceneFbo_) {
    GLuint renderbuffers[] = {sceneColor_, sceneDepth_};
    gl_.DeleteFramebuffers(1, &sceneFbo_);
    gl_.DeleteRenderbuffers(2, renderbuffers);
  }
  GLuint textures[] = {finalColor_, finalDepth_};
  gl_.DeleteFramebuffers(1, &finalFbo_);
  gl_.DeleteTextures(2, textures);
  // Zeroed names make a second Release harmless and tell Ensure to allocate again.
  sceneFbo_ = sceneColor_ = sceneDepth_ = finalFbo_ = finalColor_ = finalDepth_ = 0;
}

// Takes its size from width_ and height_, so Ensure stores those first. The new texture has no
// defined contents until something is drawn or cleared.
GLuint RenderTargets::Texture(GLenum internalFormat, GLenum format, GLenum type, GLenum filter) const {
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width_, height_, 0, format, type, nullptr);
  // GL's default minifying filter expects mipmaps; without this the texture, which has one level,
  // would be incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void RenderTargets::Ensure(int width, int height, int samples) {
  // Compares the count asked for, not the one granted: with 8 asked and 4 allowed, a test against
  // samples_ would reallocate on each call.
  if (width == width_ && height == height_ && samples == requestedSamples_ && finalFbo_) return;
  Release();
  width_ = width;
  height_ = height;
  requestedSamples_ = samples;
  GLint maxSamples = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));

  finalColor_ = Texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  finalDepth_ = Texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
  gl_.GenFramebuffers(1, &finalFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalColor_, 0);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, finalDepth_, 0);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  if (!multisampled()) return;

  gl_.GenRenderbuffers(1, &sceneColor_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  gl_.GenRenderbuffers(1, &sceneDepth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  // Same format as the final depth texture, which a depth resolve requires.
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  gl_.GenFramebuffers(1, &sceneFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
}

void RenderTargets::BindScene() const {
  // GL_FRAMEBUFFER binds for reading and drawing at once.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, multisampled() ? sceneFbo_ : finalFbo_);
  gl_.Viewport(0, 0, width_, height_);
}

void RenderTargets::ResolveAndBindFinal() const {
  if (!multisampled()) {
    BindFinal();
    return;
  }
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo_);
  // A multisample resolve can't scale, so both rectangles are the same size, and copying depth
  // demands GL_NEAREST.
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  BindFinal();
}

void RenderTargets::BindFinal() const {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
  gl_.Viewport(0, 0, width_, height_);
}

void RenderTargets::PresentToDefault(int width, int height) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = width == width_ && height == height_;
  // Only colour is copied, which is what permits GL_LINEAR here. At equal sizes GL_NEAREST copies
  // pixel for pixel.
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, width, height);
}

// Changes only the read side; drawing continues to go where it went before.
void RenderTargets::BindFinalForRead() const { gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_); }

}  // namespace frontend
