#include "frontend/render/GlRenderer.h"

#include "frontend/render/Shaders.h"
#include "frontend/render/ViewMath.h"

namespace frontend {

GlRenderer::GlRenderer(const GlFunctions& gl)
    : gl_(gl), targets_(gl), textures_(gl), meshes_(gl), shadows_(gl), quads_(gl, textures_) {}

GlRenderer::~GlRenderer() {
  if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Init(int msaaSamples, std::string& error) {
  msaaSamples_ = msaaSamples;
  const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  quality_ = RenderQuality::For(renderer ? renderer : "");
  shadows_.SetResolutionDivisor(quality_.shadowDivisor);
  if (!meshes_.Init(error) || !shadows_.Init(error) || !quads_.Init(error)) return false;
  if (!sky_.Build(gl_, Shaders::SKY_VERTEX, Shaders::SKY_FRAGMENT, {}, error)) return false;
  if (!present_.Build(gl_, Shaders::PRESENT_VERTEX, Shaders::PRESENT_FRAGMENT, {}, error)) return false;
  gl_.GenVertexArrays(1, &emptyVao_);
  return true;
}

int GlRenderer::DrawSky() {
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  sky_.Use();
  gl_.Uniform3f(sky_.Uniform("uSkyTop"), lighting_.skyTop.r, lighting_.skyTop.g, lighting_.skyTop.b);
  gl_.Uniform3f(sky_.Uniform("uSkyHorizon"), lighting_.skyHorizon.r, lighting_.skyHorizon.g, lighting_.skyHorizon.b);
  gl_.BindVertexArray(emptyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
  return 1;
}

void GlRenderer::Draw(const FrameData& frame) {
  stats_ = {};
  textures_.Sweep();
  windowWidth_ = frame.view.width;
  windowHeight_ = frame.view.height;
  const int width = quality_.ScenePixels(windowWidth_), height = quality_.ScenePixels(windowHeight_);
  drawnScaled_ = width != windowWidth_ || height != windowHeight_;
  stats_.drawCalls += DrawScene(frame, width, height);
  // At full resolution the UI goes over the scene before the copy; scaled, over the copy.
  if (drawnScaled_) PresentScaled();

  // The UI canvas on top, in pixels from the bottom-left corner.
  auto w = static_cast<float>(windowWidth_), h = static_cast<float>(windowHeight_);
  engine::Matrix4x4 pixels;
  pixels.m[0] = 2.0f / w;
  pixels.m[5] = 2.0f / h;
  pixels.m[12] = -1.0f;
  pixels.m[13] = -1.0f;
  // Flattened in depth: an element turned about x or y must not swing out of the clip volume.
  pixels.m[10] = 0.0f;
  stats_.drawCalls += quads_.Draw(frame, frame.screen, pixels, false);
  if (!drawnScaled_) targets_.PresentToDefault(windowWidth_, windowHeight_);

  stats_.meshInstances = frame.MeshInstanceCount();
  stats_.triangles = meshes_.triangles();
  stats_.shadows = frame.shadows.size();
  stats_.shadowCoverage = frame.shadows.empty() ? 0.0f : shadows_.appliedCoverage();
  stats_.worldVertices = frame.world.vertices.size();
  stats_.uiVertices = frame.screen.vertices.size();
}

int GlRenderer::DrawScene(const FrameData& frame, int width, int height) {
  targets_.Ensure(width, height, msaaSamples_);
  int calls = 0;
  // The solid scene, multisampled when anti-aliasing is on.
  targets_.BindScene();
  gl_.ClearColor(lighting_.skyHorizon.r, lighting_.skyHorizon.g, lighting_.skyHorizon.b, 1);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Outward faces of the game's left-handed meshes come out clockwise on screen.
  gl_.FrontFace(GL_CW);
  gl_.CullFace(GL_BACK);
  gl_.DepthFunc(GL_LEQUAL);
  calls += meshes_.DrawOpaque(frame, lighting_);
  // The sky goes behind what is solid, after it, so only the pixels left uncovered shade it.
  calls += DrawSky();

  // Everything after the solid scene is soft-edged and needs no multisampling.
  targets_.ResolveAndBindFinal();
  // Shadows land on what is solid, before anything see-through is drawn over it.
  if (!frame.shadows.empty()) {
    calls += shadows_.Accumulate(frame, lighting_, targets_.depthTexture(), width, height);
    targets_.BindFinal();
    calls += shadows_.Apply(frame, lighting_, width, height);
  }
  calls += meshes_.DrawTransparent(frame, lighting_);
  calls += quads_.Draw(frame, frame.world, frame.view.viewProjection, true);
  return calls;
}

// Drawn, not blitted: a software GL stretches a blit with programs of its own, which it compiles
// on the first frame (a sixth of the first menu frame); this copy costs as much afterwards.
void GlRenderer::PresentScaled() {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, windowWidth_, windowHeight_);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  present_.Use();
  gl_.Uniform1i(present_.Uniform("uScene"), 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, targets_.colorTexture());
  gl_.BindVertexArray(emptyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_DEPTH_TEST);
}

std::vector<uint8_t> GlRenderer::ReadPixels(int& width, int& height) {
  width = windowWidth_;
  height = windowHeight_;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // A scaled frame is whole only in the window's framebuffer, which holds it until the swap.
  if (drawnScaled_) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  } else {
    targets_.BindFinalForRead();
  }
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

}  // namespace frontend
