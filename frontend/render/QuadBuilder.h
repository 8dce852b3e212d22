#pragma once

#include "frontend/render/FrameData.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace frontend {

// Appends quads to a list, extending the current run while the texture stays the same.
// Untextured quads (texture -1) fit into whatever run is open.
class QuadBuilder {
 public:
  enum Shape : int { PLAIN = 0, ROUNDED = 1, RADIAL = 2, UNTEXTURED = 16 };

  struct Quad {
    // Corners in order: bottom-left, bottom-right, top-right, top-left.
    engine::Vector3 corners[4];
    // Texture coordinates of the bottom-left and top-right corners.
    engine::Vector2 uvMin{0, 1}, uvMax{1, 0};
    engine::Color color = engine::Color::White();
    int shape = PLAIN;
    float shapeParams[3] = {0, 0, 0};
    float shapeExtra[4] = {0, 0, 0, 0};
    // The part of the element this quad covers (0..1), for shapes that span several quads.
    engine::Vector2 localMin{0, 0}, localMax{1, 1};
  };

  explicit QuadBuilder(QuadList& list) : list_(list) {}
  void Add(int texture, const Quad& quad);

 private:
  QuadRun& RunFor(int texture);

  QuadList& list_;
};

uint8_t ToByte(float channel);

}  // namespace frontend
