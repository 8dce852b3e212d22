/*
 * Paints signed-distance shapes into a premultiplied float buffer and turns it back into straight
 * 8-bit RGBA for the PNG. Fill does the blending for both paint calls, so later shapes cover
 * earlier ones.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>

Canvas::Canvas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, Color{0, 0, 0, 0}) {}

Canvas::Color Canvas::Hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

void Canvas::Fill(const Shape& shape, Color color) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // The distance is taken at the pixel's centre: 0.5 or more outside gives no paint, 0 gives
      // half and 0.5 inside gives full, each then scaled by the colour's alpha.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * color.a;
      if (coverage <= 0.0f) continue;
      Color& p = pixels_[static_cast<size_t>(y) * size_ + x];
      p.r = color.r * coverage + p.r * (1.0f - coverage);
      p.g = color.g * coverage + p.g * (1.0f - coverage);
      p.b = color.b * coverage + p.b * (1.0f - coverage);
      p.a = coverage + p.a * (1.0f - coverage);
    }
}

void Canvas::FillOutlined(const Shape& shape, Color color, Color outline, float width) {
  // The grown shape goes first; an opaque second fill then hides all but the `width` pixels
  // outside the edge.
  Fill([&](sdf::Vec p) { return shape(p) - width; }, outline);
  Fill(shape, color);
}

bool Canvas::WritePng(const std::string& path) const {
  std::vector<uint8_t> bytes(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Color& p = pixels_[i];
    // Back from premultiplied, so edges stay the shape's colour when the picture is tinted.
    float a = p.a, inv = a > 0.0f ? 1.0f / a : 0.0f;
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    bytes[i * 4 + 0] = byte(p.r * inv);
    bytes[i * 4 + 1] = byte(p.g * inv);
    bytes[i * 4 + 2] = byte(p.b * inv);
    bytes[i * 4 + 3] = byte(a);
  }
  return stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
}
