/*
 * Gathers a world into a frame that is reused from draw to draw, has the renderer draw it, and
 * saves the last picture drawn as a PNG.
 */
#include "frontend/render/GlSceneView.h"

#include "frontend/capture/Image.h"

namespace frontend {

void GlSceneView::Draw(engine::World& world, int width, int height) {
  collector_.SetLighting(renderer_.lighting());
  collector_.Collect(world, width, height, frame_);
  renderer_.Draw(frame_);
}

bool GlSceneView::SaveScreenshot(const std::string& path, std::string& error) {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels = renderer_.ReadPixels(width, height);
  // The renderer's size stays 0 by 0 until its first Draw.
  if (width <= 0 || height <= 0) {
    error = "nothing has been drawn yet";
    return false;
  }
  return Image::FromBottomUp(width, height, pixels).WritePng(path, error);
}

}  // namespace frontend
