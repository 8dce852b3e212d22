#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Sdf.h"

namespace uiart {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};
Rgba Hex(unsigned rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);

using Field = std::function<float(P)>;
// The colour of a fill at a pixel; solid fills ignore the point.
using Paint = std::function<Rgba(P)>;
Paint Solid(Rgba c);
// From `top` at y0 to `bottom` at y1 (pixel rows, y down).
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);

// An RGBA picture drawn shape by shape, composited "over" in premultiplied alpha. Coordinates
// are pixels with y down; edges are anti-aliased over one pixel from the signed distance.
class Raster {
 public:
  Raster(int width, int height);

  void Fill(const Field& shape, const Paint& paint);
  void Fill(const Field& shape, Rgba colour) { Fill(shape, Solid(colour)); }
  // A blurred copy of the shape under what follows: `blur` pixels of soft edge.
  void Shadow(const Field& shape, P offset, float blur, Rgba colour);
  // Brightens or darkens what is drawn inside the shape (gloss and shading).
  void Glow(const Field& shape, float softness, Rgba colour);

  bool WritePng(const std::string& path) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Blend(int x, int y, Rgba c, float coverage);

  int width_, height_;
  std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace uiart
