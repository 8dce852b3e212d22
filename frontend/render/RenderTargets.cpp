#include "frontend/render/RenderTargets.h"

#include <algorithm>

namespace frontend {

RenderTargets::~RenderTargets() { Release(); }

void RenderTargets::Release() {
  GLuint fbos[] = {sceneFbo_, depthFbo_, finalFbo_};
  GLuint renderbuffers[] = {sceneColor_, sceneDepth_};
  GLuint textures[] = {depthTexture_, finalColor_};
  if (sceneFbo_) {
    gl_.DeleteFramebuffers(3, fbos);
    gl_.DeleteRenderbuffers(2, renderbuffers);
    gl_.DeleteTextures(2, textures);
  }
  sceneFbo_ = sceneColor_ = sceneDepth_ = depthFbo_ = depthTexture_ = finalFbo_ = finalColor_ = 0;
}

void RenderTargets::Ensure(int width, int height, int samples) {
  if (width == width_ && height == height_ && samples == requestedSamples_ && sceneFbo_) return;
  Release();
  width_ = width;
  height_ = height;
  requestedSamples_ = samples;
  GLint maxSamples = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));

  gl_.GenRenderbuffers(1, &sceneColor_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  gl_.GenRenderbuffers(1, &sceneDepth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  gl_.GenFramebuffers(1, &sceneFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);

  gl_.GenTextures(1, &depthTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, depthTexture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.GenFramebuffers(1, &depthFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, depthFbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);

  gl_.GenTextures(1, &finalColor_);
  gl_.BindTexture(GL_TEXTURE_2D, finalColor_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.GenFramebuffers(1, &finalFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalColor_, 0);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
}

void RenderTargets::BindScene() const {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  gl_.Viewport(0, 0, width_, height_);
}

void RenderTargets::ResolveDepth() const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFbo_);
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

void RenderTargets::ResolveColorAndBindFinal() const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo_);
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
  gl_.Viewport(0, 0, width_, height_);
}

void RenderTargets::PresentToDefault(int windowFramebuffer) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer));
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer));
}

void RenderTargets::BindFinalForRead() const { gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_); }

}  // namespace frontend
