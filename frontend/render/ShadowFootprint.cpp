/*
 * Projects the boxes of blob shadows to screen rectangles, marks the grid cells they touch, then
 * turns runs of marked cells into pixel rectangles that do not overlap. Build starts afresh on
 * every call and leaves its result in rects_, which Coverage sums. A single box that cannot be
 * bounded replaces the result with one full-screen rectangle, which costs time but cuts off no
 * shadow.
 */
#include "frontend/render/ShadowFootprint.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/ViewMath.h"

namespace frontend {

namespace {
// The decal box stands this far above the spot's bottom (as the shadows' vertex program has it).
constexpr float BOX_TOP_ABOVE_BOTTOM = 0.1f;
// Corners closer to the camera's plane than this (in clip w) leave the screen rectangle unbounded.
constexpr float MIN_W = 1e-4f;
}  // namespace

bool ShadowFootprint::Mark(const BlobShadow& s, const engine::Matrix4x4& viewProjection, int width, int height,
                           int margin) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  int behind = 0;
  // The three bits of the index pick the sides: corner 5 (binary 101) lies at +radius in x, at the
  // bottom in y and at +radius in z.
  for (int corner = 0; corner < 8; ++corner) {
    engine::Vector3 p{s.centerX + ((corner & 1) ? s.radius : -s.radius),
                      (corner & 2) ? s.bottomY + BOX_TOP_ABOVE_BOTTOM : s.bottomY - s.reach,
                      s.centerZ + ((corner & 4) ? s.radius : -s.radius)};
    engine::Vector4 clip = ViewMath::Project(viewProjection, p);
    // A w near zero or below would throw the divided point far off or mirror it, so such a corner
    // is counted instead.
    if (clip.w < MIN_W) {
      ++behind;
      continue;
    }
    float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // Wholly behind the camera it darkens nothing; partly, it may reach anywhere.
  if (behind == 8) return true;
  if (behind > 0) return false;
  const auto m = static_cast<float>(margin);
  // Boxes off the screen must leave here: the clamp below would pull them into the border cells
  // and mark those.
  if (maxX + m < 0 || maxY + m < 0 || minX - m >= static_cast<float>(width) || minY - m >= static_cast<float>(height))
    return true;
  auto cell = [](float pixels, int cells) {
    return std::clamp(static_cast<int>(std::floor(pixels / CELL_PIXELS)), 0, cells - 1);
  };
  // Both ends are inclusive: pixels 70 to 130 fall in cells 2 to 4, which cover pixels 64 to 159.
  const int c0 = cell(minX - m, columns_), c1 = cell(maxX + m, columns_);
  const int r0 = cell(minY - m, rows_), r1 = cell(maxY + m, rows_);
  for (int r = r0; r <= r1; ++r)
    std::fill(cells_.begin() + r * columns_ + c0, cells_.begin() + r * columns_ + c1 + 1, 1);
  return true;
}

void ShadowFootprint::Build(const std::vector<BlobShadow>& shadows, const engine::Matrix4x4& viewProjection,
                            int width, int height, int margin) {
  rects_.clear();
  if (shadows.empty() || width <= 0 || height <= 0) return;
  columns_ = (width + CELL_PIXELS - 1) / CELL_PIXELS;
  rows_ = (height + CELL_PIXELS - 1) / CELL_PIXELS;
  cells_.assign(static_cast<size_t>(columns_) * rows_, 0);
  for (const BlobShadow& s : shadows) {
    if (!Mark(s, viewProjection, width, height, margin)) {
      rects_.assign(1, {0, 0, width, height});
      return;
    }
  }
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_;) {
      if (!cells_[r * columns_ + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && cells_[r * columns_ + end]) ++end;
      // The last column and row may stick out past the screen, so they are cut: at width 100 the
      // fourth column ends at 100, not 128.
      Rect rect{c * CELL_PIXELS, r * CELL_PIXELS, std::min(end * CELL_PIXELS, width),
                std::min((r + 1) * CELL_PIXELS, height)};
      // A run the same as the one below it makes that rectangle taller instead.
      auto below = std::find_if(rects_.begin(), rects_.end(), [&](const Rect& b) {
        return b.y1 == rect.y0 && b.x0 == rect.x0 && b.x1 == rect.x1;
      });
      if (below != rects_.end()) {
        // Rows go upwards, so a run from x 64 to 160 in rows 0 and 1 ends as one rectangle from y
        // 0 to 64.
        below->y1 = rect.y1;
      } else {
        rects_.push_back(rect);
      }
      c = end;
    }
  }
}

float ShadowFootprint::Coverage(int width, int height) const {
  if (width <= 0 || height <= 0) return 0;
  double covered = 0;
  for (const Rect& r : rects_) covered += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
  return static_cast<float>(covered / (static_cast<double>(width) * height));
}

}  // namespace frontend
