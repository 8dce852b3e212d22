#include "AppIcon.h"

#include <cstdio>
#include <vector>

namespace AppIcon {

namespace {

// A rounded box (radius below half its size) or, with equal half sizes and full radius, a
// circle; pixels of the 256 square, y down. An outline, when wide, is drawn around it.
struct Shape {
  float cx, cy, hx, hy, radius;
  unsigned fill;
  unsigned outline = 0;
  float outlineWidth = 0;
};

const unsigned INK = 0x23263A;

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {128, 128, 120, 120, 44, 0x2F6FEB},                 // the tile
      {128, 128, 104, 104, 34, 0x3F82F5},                 // its lit face
      {128, 170, 92, 9, 5, 0xFFFFFF, INK, 6},             // the shelf
      {70, 128, 26, 32, 7, 0xE53935, INK, 6},             // a red carton
      {128, 118, 24, 42, 7, 0xFFC94D, INK, 6},            // a tall yellow one
      {184, 134, 24, 26, 7, 0x2FB45A, INK, 6},            // a green crate
      {196, 196, 36, 36, 36, 0xF8B400, 0xA85F00, 6},      // the coin
      {196, 196, 22, 22, 22, 0xFFE27A},                   // its face
  };
  return shapes;
}

float Distance(const Shape& s, sdf::Vec p) { return sdf::RoundBox(p, {s.cx, s.cy}, s.hx, s.hy, s.radius); }

std::string Colour(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

}  // namespace

void Draw(Canvas& canvas) {
  for (const Shape& s : Shapes()) {
    auto shape = [&s](sdf::Vec p) { return Distance(s, p); };
    if (s.outlineWidth > 0)
      canvas.FillOutlined(shape, Canvas::Hex(s.fill), Canvas::Hex(s.outline), s.outlineWidth);
    else
      canvas.Fill(shape, Canvas::Hex(s.fill));
  }
}

std::string Svg() {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  char line[256];
  for (const Shape& s : Shapes()) {
    // The outline grows the shape outward, as the raster's does.
    const float grow = s.outlineWidth;
    if (grow > 0) {
      std::snprintf(line, sizeof line, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                    s.cx - s.hx - grow, s.cy - s.hy - grow, 2 * (s.hx + grow), 2 * (s.hy + grow), s.radius + grow,
                    Colour(s.outline).c_str());
      svg += line;
    }
    std::snprintf(line, sizeof line, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                  s.cx - s.hx, s.cy - s.hy, 2 * s.hx, 2 * s.hy, s.radius, Colour(s.fill).c_str());
    svg += line;
  }
  return svg + "</svg>\n";
}

}  // namespace AppIcon
