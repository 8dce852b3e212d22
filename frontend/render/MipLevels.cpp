/*
 * Builds a picture's chain of smaller copies by halving each level from the one before, until both
 * sides are 1: 5 x 3 gives 2 x 1, then 1 x 1.
 */
#include "frontend/render/MipLevels.h"

#include <algorithm>

namespace frontend::MipLevels {

namespace {

Level Halve(const uint8_t* pixels, int width, int height, int channels) {
  Level next;
  next.width = std::max(1, width / 2);
  next.height = std::max(1, height / 2);
  next.pixels.resize(static_cast<size_t>(next.width) * next.height * channels);
  // A side already at 1 is read once instead of twice, which keeps the reads inside the picture.
  // An odd side leaves out its last row or column.
  const int spanX = width > 1 ? 2 : 1, spanY = height > 1 ? 2 : 1, count = spanX * spanY;
  for (int y = 0; y < next.height; ++y)
    for (int x = 0; x < next.width; ++x)
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int dy = 0; dy < spanY; ++dy)
          for (int dx = 0; dx < spanX; ++dx)
            sum += pixels[(static_cast<size_t>(y * spanY + dy) * width + (x * spanX + dx)) * channels + c];
        // Adding half the count rounds to nearest: 1, 1, 2, 2 gives (6 + 2) / 4 = 2.
        next.pixels[(static_cast<size_t>(y) * next.width + x) * channels + c] =
            static_cast<uint8_t>((sum + count / 2) / count);
      }
  return next;
}

}  // namespace

std::vector<Level> Below(const uint8_t* pixels, int width, int height, int channels) {
  std::vector<Level> levels;
  if (!pixels || width < 1 || height < 1 || channels < 1) return levels;
  while (width > 1 || height > 1) {
    levels.push_back(Halve(pixels, width, height, channels));
    pixels = levels.back().pixels.data();
    width = levels.back().width;
    height = levels.back().height;
  }
  return levels;
}

}  // namespace frontend::MipLevels
