// Rows and columns. Children are placed one after the other with Spacing between
// them, inside the padding. With child control on an axis a child gets a size between
// its minimum and preferred size (by how much room there is), plus a share of any room
// left by its flexible size; without it, a child keeps its own size. Force-expand
// makes every child at least flexible 1. When no child is flexible and there is room
// to spare, the block sits where the child alignment says. Across the row each child
// is sized to the inner height (clamped to its minimum and, unless flexible, its
// preferred size) and aligned.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float s) { SetProperty(_spacing, s); }
  bool ChildForceExpandWidth() const { return _forceExpandWidth; }
  void SetChildForceExpandWidth(bool v) { SetProperty(_forceExpandWidth, v); }
  bool ChildForceExpandHeight() const { return _forceExpandHeight; }
  void SetChildForceExpandHeight(bool v) { SetProperty(_forceExpandHeight, v); }
  bool ChildControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool v) { SetProperty(_controlWidth, v); }
  bool ChildControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool v) { SetProperty(_controlHeight, v); }
  bool ChildScaleWidth() const { return _scaleWidth; }
  void SetChildScaleWidth(bool v) { SetProperty(_scaleWidth, v); }
  bool ChildScaleHeight() const { return _scaleHeight; }
  void SetChildScaleHeight(bool v) { SetProperty(_scaleHeight, v); }
  bool ReverseArrangement() const { return _reverse; }
  void SetReverseArrangement(bool v) { SetProperty(_reverse, v); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  float _spacing = 0;
  bool _forceExpandWidth = true, _forceExpandHeight = true;
  bool _controlWidth = true, _controlHeight = true;
  bool _scaleWidth = false, _scaleHeight = false;
  bool _reverse = false;

 private:
  void GetChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine
