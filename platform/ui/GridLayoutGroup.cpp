/*
 * Places the active children that have a rect transform in a grid, in sibling order.
 * LayOutChildren collects the cells, gets the column count, measures the whole block, aligns it in
 * the padded rectangle and then positions each cell from the top-left corner. Nothing is kept
 * between runs, so changed settings show only after another layout.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Both factors rely on the enum listing three alignments per row, top row first. LowerCenter is 7:
// 7 % 3 = 1 gives 0.5 across, 7 / 3 = 2 gives 1 down.
float HorizontalFactor(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

// In flexible mode a width of 320 with cells of 100 and spacing of 10 gives 330 / 110 = 3 columns.
// The small addition keeps float rounding from losing a column that fits exactly.
int GridLayoutGroup::ColumnCount() const {
  if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
  auto* rect = GetComponent<RectTransform>();
  float width = rect ? rect->size().x - padding.left - padding.right : 0.0f;
  float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // A cell fits when its own width does, the spacing after the last one is not needed.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)));
}

void GridLayoutGroup::LayOutChildren() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  std::vector<RectTransform*> cells;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* cell = child->gameObject().GetComponent<RectTransform>()) cells.push_back(cell);
  }
  if (cells.empty()) return;

  const int columns = ColumnCount();
  // A single short row is aligned by the cells it has, not by the columns that would fit.
  const int used = std::min(columns, static_cast<int>(cells.size()));
  // Rounds up, so 7 cells in 3 columns take 3 rows.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  const Vector2 block{used * cellSize.x + (used - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 size = rect->size();
  const Vector2 room{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  // The difference is negative when the block is wider than the room; centred, it then sticks out
  // equally on both sides.
  const float startX = padding.left + (room.x - block.x) * HorizontalFactor(childAlignment);
  const float startY = padding.top + (room.y - block.y) * VerticalFactor(childAlignment);

  for (size_t i = 0; i < cells.size(); ++i) {
    RectTransform* cell = cells[i];
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    cell->SetAnchors({0, 1}, {0, 1});
    cell->SetSizeDelta(cellSize);
    // The position is that of the pivot, so its share of the cell is added; y is flipped because
    // pivots count from the bottom.
    const Vector2 pivot = cell->pivot();
    // From the top-left corner of the grid's rectangle, y down.
    cell->SetAnchoredPosition({startX + column * (cellSize.x + spacing.x) + cellSize.x * pivot.x,
                               -(startY + row * (cellSize.y + spacing.y) + cellSize.y * (1.0f - pivot.y))});
  }
}

}  // namespace engine
