#include "frontend/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace frontend {

bool RenderQuality::IsSoftware(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Mesa's rasterizers (also under zink, which names the Vulkan device it runs on), and the
  // generic ones other systems fall back to.
  for (std::string_view name : {"llvmpipe", "softpipe", "lavapipe", "swrast", "software rasterizer",
                                "software renderer", "gdi generic"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

RenderQuality RenderQuality::For(std::string_view renderer) {
  RenderQuality q;
  if (!IsSoftware(renderer)) return q;
  q.software = true;
  q.sceneScale = SOFTWARE_SCENE_SCALE;
  q.shadowDivisor = SOFTWARE_SHADOW_DIVISOR;
  q.antiAliasingByDefault = false;
  return q;
}

int RenderQuality::ScenePixels(int windowPixels) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(windowPixels) * sceneScale)));
}

}  // namespace frontend
