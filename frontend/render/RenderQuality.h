#pragma once

#include <string_view>

namespace frontend {

// What a frame may cost on the GL it is drawn with. A software renderer (Mesa's llvmpipe where
// there is no GPU) rasterizes and shades every pixel on the CPU, so there the 3D scene is drawn
// at three quarters of the window's width and height and scaled up to it, with the UI drawn at
// full resolution on top so its text stays sharp; the soft shadows are gathered at a quarter of
// the scene's resolution instead of half; and anti-aliasing starts off.
struct RenderQuality {
  static constexpr float SOFTWARE_SCENE_SCALE = 0.75f;
  static constexpr int SOFTWARE_SHADOW_DIVISOR = 4;

  bool software = false;
  float sceneScale = 1.0f;  // of the drawable's width and height
  int shadowDivisor = 2;    // the shadows' buffer: the scene's width and height divided by this
  bool antiAliasingByDefault = true;

  // From the context's GL_RENDERER string; an unknown renderer is taken for a GPU.
  static RenderQuality For(std::string_view renderer);
  static bool IsSoftware(std::string_view renderer);

  // The scene's pixels along a side of `windowPixels`.
  int ScenePixels(int windowPixels) const;
};

}  // namespace frontend
