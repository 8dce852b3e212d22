#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Raster.h"

namespace uiart {

// One picture of the HUD: its file name under assets/Canvas, the pixels, and the settings
// the game reads beside it (nine-slice borders left, bottom, right, top; the pivot, y up).
struct Picture {
  std::string name;
  Raster raster;
  std::optional<std::array<int, 4>> border;
  std::optional<P> pivot;
};

std::vector<Picture> AllPictures();

}  // namespace uiart
