#pragma once

#include "platform/math/Vector.h"

namespace engine {

// Something on a label's object that gives the label its layout rectangle: on the canvas, the
// element's rect transform. A label without one uses its own box.
class TextRectSource {
 public:
  virtual ~TextRectSource() = default;
  virtual Vector2 TextRectSize() const = 0;
  virtual Vector2 TextRectPivot() const = 0;
};

}  // namespace engine
