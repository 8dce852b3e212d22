#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

enum class GridConstraint {
  Flexible,          // as many columns as fit the width
  FixedColumnCount,  // constraintCount columns
};

enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Lays the active children of its rect transform out in rows of equal cells, left to right
// from the top, in sibling order. The block of cells sits in the padded rectangle according
// to `childAlignment`. Children get anchors at the top-left corner, the cell size, and their
// place; the layout runs with the UI's layout pass and on LayOutChildren.
class GridLayoutGroup : public Component {
 public:
  RectOffset padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  void LayOutChildren();
  // Columns the current rectangle and settings give (at least one).
  int ColumnCount() const;
};

}  // namespace engine
