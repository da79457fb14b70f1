// Base of the components that lay out their children: it collects the children that
// take part (active, with a rect, not ignoring layout), keeps the totals a group
// reports as a layout element, and offers the placing helpers. A game layout derives
// from it and overrides the four layout calls; the base's horizontal input call
// collects the children, so an override calls it first.
//
// Positions along an axis are measured from the group's left (or top) edge inward;
// a placed child is anchored to the group's top-left corner.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/Layout.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& Padding() const { return _padding; }
  void SetPadding(const RectOffset& p);
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float MinWidth() const override { return _totalMin.x; }
  float PreferredWidth() const override { return _totalPreferred.x; }
  float FlexibleWidth() const override { return _totalFlexible.x; }
  float MinHeight() const override { return _totalMin.y; }
  float PreferredHeight() const override { return _totalPreferred.y; }
  float FlexibleHeight() const override { return _totalFlexible.y; }
  int LayoutPriority() const override { return 0; }

  RectTransform& GetRectTransform() const;
  // The children this group lays out, in sibling order (collected by the base's
  // horizontal input call).
  const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& o);

  float GetTotalMinSize(int axis) const { return axis == 0 ? _totalMin.x : _totalMin.y; }
  float GetTotalPreferredSize(int axis) const { return axis == 0 ? _totalPreferred.x : _totalPreferred.y; }
  float GetTotalFlexibleSize(int axis) const { return axis == 0 ? _totalFlexible.x : _totalFlexible.y; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where a block of the given size starts inside the padding, by the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: the child alignment along an axis (left/top is 0).
  float GetAlignmentOnAxis(int axis) const;
  // Places a child at pos from the left/top edge, keeping (or setting) its size.
  void SetChildAlongAxis(RectTransform& rect, int axis, float pos);
  void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size);
  void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor);
  void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size, float scaleFactor);
  // Marks the layout for the next refresh.
  void SetDirty();
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> _rectChildren;

 private:
  Vec2 _totalMin, _totalPreferred, _totalFlexible;
};

}  // namespace engine
