#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Sdf.h"

// A square RGBA picture that shapes are painted onto, one over the other, each with its
// outline anti-aliased over one pixel.
class Canvas {
 public:
  struct Color {
    float r, g, b, a = 1.0f;
  };
  using Shape = std::function<float(sdf::Vec)>;

  explicit Canvas(int size);

  int size() const { return size_; }
  // Paints `color` wherever `shape` is negative.
  void Fill(const Shape& shape, Color color);
  // Paints the shape grown by `width` pixels in `outline`, then the shape in `color`.
  void FillOutlined(const Shape& shape, Color color, Color outline, float width);
  // Writes the picture; false when the file cannot be written.
  bool WritePng(const std::string& path) const;

  static Color Hex(unsigned rgb, float alpha = 1.0f);

 private:
  int size_;
  std::vector<Color> pixels_;  // premultiplied
};
