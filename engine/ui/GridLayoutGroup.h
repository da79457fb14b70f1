// Cells of one size in rows and columns. The cells fill from StartCorner along
// StartAxis; the column (or row) count is as many as fit, or fixed by the constraint.
// The block of cells sits inside the padding where the child alignment says.
#pragma once
#include "engine/math/Vec.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxisType { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 s) { SetProperty(_cellSize, s); }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 s) { SetProperty(_spacing, s); }
  Corner StartCorner() const { return _startCorner; }
  void SetStartCorner(Corner c) { SetProperty(_startCorner, c); }
  StartAxisType StartAxis() const { return _startAxis; }
  void SetStartAxis(StartAxisType a) { SetProperty(_startAxis, a); }
  Constraint GetConstraint() const { return _constraint; }
  void SetConstraint(Constraint c) { SetProperty(_constraint, c); }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int n) { SetProperty(_constraintCount, n < 1 ? 1 : n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  Vec2 _cellSize{100, 100};
  Vec2 _spacing{};
  Corner _startCorner = Corner::UpperLeft;
  StartAxisType _startAxis = StartAxisType::Horizontal;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace engine
