#pragma once

#include <vector>

#include "frontend/render/FrameData.h"

namespace frontend {

// Where on the screen blob shadows can darken anything: the screen rectangles of their decal
// boxes, gathered on a coarse grid of cells and handed back as one rectangle per run of covered
// cells in a row. The shadows' blend shades only these instead of every pixel of the scene; on
// a software renderer a screen-wide pass is a tenth of a frame, and a full store's shadows lie
// under a part of it.
class ShadowFootprint {
 public:
  static constexpr int CELL_PIXELS = 32;

  struct Rect {
    int x0, y0, x1, y1;  // pixels from the bottom-left corner, x1 and y1 exclusive
  };

  // `margin`: pixels added on every side of each box's rectangle (the shade is gathered at a
  // lower resolution and filtered, so it reaches a little past the box).
  void Build(const std::vector<BlobShadow>& shadows, const engine::Matrix4x4& viewProjection, int width, int height,
             int margin);
  const std::vector<Rect>& rects() const { return rects_; }
  // Covered pixels over all pixels of the screen.
  float Coverage(int width, int height) const;

 private:
  // Marks the cells under one box; false when the box reaches from in front of the camera to
  // behind it, and no rectangle on the screen bounds it.
  bool Mark(const BlobShadow& shadow, const engine::Matrix4x4& viewProjection, int width, int height, int margin);

  int columns_ = 0, rows_ = 0;
  std::vector<unsigned char> cells_;
  std::vector<Rect> rects_;
};

}  // namespace frontend
