/*
 * Shared arithmetic for rows and columns, with the two concrete groups differing only in the
 * isVertical flag they pass. The input passes sum or maximise the child sizes into totals per
 * axis; the layout passes read those totals back to share out the actual size. So the input pass
 * of an axis must run before its layout pass, and again after child sizes change.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/Axis.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
using ui_axis::At;

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  // An uncontrolled child reports its own size as both minimum and preferred, so it neither
  // shrinks nor grows. Force-expand can still give it a wider cell.
  if (!control) {
    min = At(child.SizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
  bool control = axis == 0 ? _controlWidth : _controlHeight;
  bool useScale = axis == 0 ? _scaleWidth : _scaleHeight;
  bool expand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True on the axis at right angles to the line of children: the height of a row, the width of a
  // column.
  bool across = isVertical != (axis == 1);
  for (RectTransform* child : _rectChildren) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    if (useScale) {
      float s = At(child->GetTransform().LocalScale(), axis);
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (across) {
      // Across the line the largest child decides, so padding is added to each candidate instead
      // of once to a sum.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + _spacing;
      totalPreferred += preferred + _spacing;
      totalFlexible += flexible;
    }
  }
  if (!across && !_rectChildren.empty()) {
    // Takes off the spacing added after the last child: three children of 50 with spacing 10 sum
    // to 180, and become 170.
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  // Keeps the preferred total from falling below the minimum, so the interpolation range in the
  // layout pass is never negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = At(GetRectTransform().Size(), axis);
  bool control = axis == 0 ? _controlWidth : _controlHeight;
  bool useScale = axis == 0 ? _scaleWidth : _scaleHeight;
  bool expand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  int count = static_cast<int>(_rectChildren.size());
  // Reversal only changes the order of placement; the totals do not depend on it.
  auto childAt = [&](int i) { return _rectChildren[_reverse ? count - 1 - i : i]; };
  if (across) {
    float inner = size - (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    for (int i = 0; i < count; ++i) {
      RectTransform& child = *childAt(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, control, expand, min, preferred, flexible);
      float scale = useScale ? At(child.GetTransform().LocalScale(), axis) : 1.f;
      // With size 100, inner 80, minimum 20 and preferred 50, a rigid child gets 50 and a flexible
      // one 80. The inner max calls keep the upper bound from dropping under the minimum, which
      // std::clamp requires.
      float required = std::clamp(inner, min, flexible > 0 ? std::max(size, min) : std::max(preferred, min));
      float start = GetStartOffset(axis, required * scale);
      if (control) {
        SetChildAlongAxisWithScale(child, axis, start, required, scale);
      } else {
        // The child keeps its size and is aligned inside its cell: 40 wide in a cell of 80 at
        // alignment 0.5 moves by 20.
        float offsetInCell = (required - At(child.SizeDelta(), axis)) * alignment;
        SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  float pos = axis == 0 ? _padding.Left : _padding.Top;
  float flexibleMultiplier = 0;
  // The preferred total already contains padding and spacing, so the surplus is purely spare room.
  // It goes either to moving the whole block or to the flexible children: 60 spare over a flexible
  // total of 3 gives 20 per unit.
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? _padding.Horizontal() : _padding.Vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Shows how far the group is from minimum to preferred: totals 100 and 200 at size 150 give 0.5,
  // so a child ranging from 20 to 60 gets 40. Equal totals are skipped to avoid dividing by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);
  for (int i = 0; i < count; ++i) {
    RectTransform& child = *childAt(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    float scale = useScale ? At(child.GetTransform().LocalScale(), axis) : 1.f;
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - At(child.SizeDelta(), axis)) * alignment;
      SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
    }
    // The step uses the scaled size, as that is the room the child takes up in the line.
    pos += childSize * scale + _spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base class step comes first, before the children are measured; the vertical pass does not
  // repeat it.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
