#pragma once

#include <cstdint>
#include <vector>

namespace frontend {

// The smaller copies of a picture that a texture samples from when drawn small, built on the
// CPU. A driver's own mipmap generation draws with programs of its own, and a software
// renderer compiles one for every texture format and size class it meets: on the first menu
// frame that was most of the wait.
namespace MipLevels {

struct Level {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // `channels` bytes a pixel, rows without padding
};

// Every level below a picture of width x height pixels, down to 1 x 1: each half the size of
// the one above (rounded down, at least 1) and each pixel the rounded mean of the two by two
// above it (the pair or the one pixel where a side is already 1).
std::vector<Level> Below(const uint8_t* pixels, int width, int height, int channels);

}  // namespace MipLevels

}  // namespace frontend
