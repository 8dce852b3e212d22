/*
 * Turns distance fields into pixels and saves them as PNG. Fill and Shadow convert the distance at
 * each pixel centre into a coverage and hand it to Blend, which lays the colour over the shared
 * premultiplied buffer; Glow changes that buffer directly. Calls stack in order, so what lies
 * behind must be drawn first. WritePng undoes the premultiplication on a copy, so drawing can go
 * on afterwards.
 */
#include "Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>

namespace uiart {

// The colour is not premultiplied; Blend does that.
Rgba Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint Solid(Rgba c) {
  return [c](P) { return c; };
}

// Rows outside y0 to y1 keep the end colours. The two must differ, as their difference is the
// divisor.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](P p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Raster::Raster(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {}

void Raster::Blend(int x, int y, Rgba c, float coverage) {
  // Half-opaque white on an empty pixel stores 0.5 in all four channels.
  float a = c.a * coverage;
  if (a <= 0.0f) return;
  Rgba& d = pixels_[size_t(y) * width_ + x];
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

void Raster::Fill(const Field& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      P p{x + 0.5f, y + 0.5f};
      // A pixel centre on the edge gets half coverage; half a pixel further out gets none.
      float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, paint(p), coverage);
    }
}

void Raster::Shadow(const Field& shape, P offset, float blur, Rgba colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float d = shape(P{x + 0.5f, y + 0.5f} - offset);
      // A smooth step from full coverage at -blur to none at +blur; blur must be above zero.
      float t = std::clamp((d + blur) / (2 * blur), 0.0f, 1.0f);
      float coverage = 1 - t * t * (3 - 2 * t);
      if (coverage > 0) Blend(x, y, colour, coverage);
    }
}

void Raster::Glow(const Field& shape, float softness, Rgba colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgba& d = pixels_[size_t(y) * width_ + x];
      // Empty pixels stay empty, so a gloss cannot spill past the artwork.
      if (d.a <= 0) continue;
      float t = std::clamp(0.5f - shape(P{x + 0.5f, y + 0.5f}) / softness, 0.0f, 1.0f);
      float a = colour.a * t;
      // Over the colour already there, keeping its coverage.
      d.r = d.r * (1 - a) + colour.r * a * d.a;
      d.g = d.g * (1 - a) + colour.g * a * d.a;
      d.b = d.b * (1 - a) + colour.b * a * d.a;
    }
}

bool Raster::WritePng(const std::string& path) const {
  std::vector<uint8_t> bytes(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    float a = std::clamp(p.a, 0.0f, 1.0f);
    auto channel = [a](float premultiplied) {
      // PNG stores straight alpha, so the colour is divided back; the test avoids dividing by zero
      // on empty pixels.
      float straight = a > 0 ? premultiplied / a : 0.0f;
      return static_cast<uint8_t>(std::clamp(straight, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    bytes[i * 4 + 0] = channel(p.r);
    bytes[i * 4 + 1] = channel(p.g);
    bytes[i * 4 + 2] = channel(p.b);
    bytes[i * 4 + 3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
  }
  return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace uiart
