#pragma once

#include <string>

#include "frontend/Platform.h"
#include "frontend/render/FrameData.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/SceneCollector.h"

namespace frontend {

// The GL scene view: gathers a world's frame and draws it into the current context.
class GlSceneView : public SceneView {
 public:
  explicit GlSceneView(const GlFunctions& gl) : renderer_(gl) {}

  // Starts with the defaults of the context's renderer (RenderQuality): `msaaSamples` of
  // anti-aliasing, except on a software renderer, which starts without until told otherwise.
  bool Init(int msaaSamples, std::string& error) {
    if (msaaSamples > 0) samplesWhenOn_ = msaaSamples;
    if (!renderer_.Init(msaaSamples, error)) return false;
    if (!renderer_.quality().antiAliasingByDefault) SetAntiAliasing(false);
    return true;
  }
  void Draw(engine::World& world, int width, int height) override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  // Multisampling off halves the frame on software GL.
  void SetAntiAliasing(bool on) override { renderer_.SetSamples(on ? samplesWhenOn_ : 0); }

  GlRenderer& renderer() { return renderer_; }

 private:
  SceneCollector collector_;
  FrameData frame_;
  GlRenderer renderer_;
  int samplesWhenOn_ = 4;
};

}  // namespace frontend
