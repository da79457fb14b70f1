/*
 * Lays out children as equal cells in two steps: the input passes report the size the grid wants,
 * then the layout passes place the cells. The horizontal input pass goes first through the base
 * class, while the vertical one reads _rectChildren as it stands. A flexible grid derives its rows
 * from its current width, so that width must be settled before the vertical input pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Rounds up, so a partly filled line counts: 7 cells in lines of 3 need 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(_rectChildren.size());
  int minColumns, preferredColumns;
  if (_constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = _constraintCount;
  } else if (_constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, _constraintCount);
  } else {
    minColumns = 1;
    // Aims at a roughly square block: 7 children prefer 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  float cell = _cellSize.x + _spacing.x;
  // Each column brought one spacing with it, but there is one gap fewer than columns, hence the
  // subtraction.
  SetLayoutInputForAxis(_padding.Horizontal() + cell * minColumns - _spacing.x,
                        _padding.Horizontal() + cell * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(_rectChildren.size());
  int minRows;
  if (_constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, _constraintCount);
  } else if (_constraint == Constraint::FixedRowCount) {
    minRows = _constraintCount;
  } else {
    float width = GetRectTransform().Size().x;
    // Adding one spacing makes up for the last cell having no gap after it: width 320, cells of
    // 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding error from losing a cell
    // that fits exactly.
    int perRow = std::max(1, static_cast<int>(std::floor((width - _padding.Horizontal() + _spacing.x + 0.001f) /
                                                         (_cellSize.x + _spacing.x))));
    minRows = CeilDiv(n, perRow);
  }
  float h = _padding.Vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  int n = static_cast<int>(_rectChildren.size());
  // The horizontal pass only sizes the cells; positions need both axes and come in
  // the vertical pass.
  if (axis == 0) {
    for (RectTransform* r : _rectChildren) {
      r->SetAnchors({0, 1}, {0, 1});
      r->SetSizeDelta(_cellSize);
    }
    return;
  }
  Vec2 size = GetRectTransform().Size();
  int cellsX, cellsY;
  auto fit = [&](float avail, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
  };
  if (_constraint == Constraint::FixedColumnCount) {
    cellsX = _constraintCount;
    cellsY = n > 0 ? CeilDiv(n, cellsX) : 1;
  } else if (_constraint == Constraint::FixedRowCount) {
    cellsY = _constraintCount;
    cellsX = n > 0 ? CeilDiv(n, cellsY) : 1;
  } else {
    // A cell plus gap of zero or less cannot be divided by, so all children then count as fitting.
    cellsX = _cellSize.x + _spacing.x <= 0 ? std::max(n, 1) : fit(size.x - _padding.Horizontal(), _cellSize.x, _spacing.x);
    cellsY = _cellSize.y + _spacing.y <= 0 ? std::max(n, 1) : fit(size.y - _padding.Vertical(), _cellSize.y, _spacing.y);
  }
  // Corner values run 0 to 3: the remainder is 1 for the right corners, the quotient 1 for the
  // lower ones.
  int cornerX = static_cast<int>(_startCorner) % 2;
  int cornerY = static_cast<int>(_startCorner) / 2;
  int along, alongOther;
  if (_startAxis == StartAxisType::Horizontal) {
    // Limiting the line to the child count keeps the aligned block tight: 2 children where 5
    // columns fit make a block 2 wide.
    along = std::clamp(cellsX, 1, std::max(n, 1));
    alongOther = std::clamp(cellsY, 1, CeilDiv(n, along));
  } else {
    along = std::clamp(cellsY, 1, std::max(n, 1));
    alongOther = std::clamp(cellsX, 1, CeilDiv(n, along));
  }
  int columns = _startAxis == StartAxisType::Horizontal ? along : alongOther;
  int rows = _startAxis == StartAxisType::Horizontal ? alongOther : along;
  Vec2 required{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
  Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (_startAxis == StartAxisType::Horizontal) {
      x = i % along;
      y = i / along;
    } else {
      x = i / along;
      y = i % along;
    }
    // Mirrors the index within the block: with 3 columns, x 0 becomes 2.
    if (cornerX == 1) x = columns - 1 - x;
    if (cornerY == 1) y = rows - 1 - y;
    SetChildAlongAxis(*_rectChildren[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
    SetChildAlongAxis(*_rectChildren[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
  }
}

}  // namespace engine
