#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/ShaderProgram.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/Lighting.h"
#include "frontend/render/MeshPass.h"
#include "frontend/render/QuadPass.h"
#include "frontend/render/RenderQuality.h"
#include "frontend/render/RenderTargets.h"
#include "frontend/render/ShadowPass.h"
#include "frontend/render/TextureCache.h"

namespace frontend {

struct RenderStats {
  int drawCalls = 0;
  size_t meshInstances = 0;
  size_t triangles = 0;
  size_t shadows = 0;
  float shadowCoverage = 0;  // the part of the scene the shadows' blend went over
  size_t worldVertices = 0;
  size_t uiVertices = 0;
};

// The drawing layer: turns one FrameData into pixels in the window's framebuffer. The order of
// a frame: solid meshes and the sky, multisampled; the resolve; blob shadows over the resolved
// depth; see-through meshes; world sprites, text and particles; the UI canvas on top. Where the
// quality scales the scene down, the scene is scaled up into the window before the UI is drawn,
// so the UI keeps the window's full resolution.
class GlRenderer {
 public:
  explicit GlRenderer(const GlFunctions& gl);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Picks the quality for the context's renderer (see RenderQuality).
  bool Init(int msaaSamples, std::string& error);
  // The frame's buffers are made again for the new count at the next draw.
  void SetSamples(int msaaSamples) { msaaSamples_ = msaaSamples; }
  void Draw(const FrameData& frame);
  // The frame last drawn, rows from the bottom, RGBA8, at the window's size.
  std::vector<uint8_t> ReadPixels(int& width, int& height);

  const RenderStats& stats() const { return stats_; }
  Lighting& lighting() { return lighting_; }
  int samples() const { return targets_.samples(); }
  const RenderQuality& quality() const { return quality_; }

 private:
  int DrawSky();
  // The scaled scene stretched over the window's framebuffer.
  void PresentScaled();
  int DrawScene(const FrameData& frame, int width, int height);

  const GlFunctions& gl_;
  Lighting lighting_;
  RenderQuality quality_;
  bool drawnScaled_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int msaaSamples_ = 4;
  RenderTargets targets_;
  TextureCache textures_;
  MeshPass meshes_;
  ShadowPass shadows_;
  QuadPass quads_;
  ShaderProgram sky_;
  ShaderProgram present_;
  GLuint emptyVao_ = 0;
  RenderStats stats_;
};

}  // namespace frontend
