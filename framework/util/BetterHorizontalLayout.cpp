/*
 * Works in two passes per axis: the Calculate methods turn the children's sizes into totals for
 * the group, and the SetLayout methods then place the children in the size the row was really
 * given. CalculateLayoutInputHorizontal has to come first, because it collects the child list that
 * the other passes walk. LateUpdate repeats the two horizontal passes alone.
 */
#include "framework/util/BetterHorizontalLayout.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace taLayout {

using engine::LayoutUtility;
using engine::RectTransform;

void BetterHorizontalLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();  // collects the children
  float padding = _padding.Horizontal();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  const auto& children = RectChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    float flexible = LayoutUtility::GetFlexibleWidth(child);
    if (m_ChildForceExpandWidth) flexible = std::max(flexible, 1.f);
    // No spacing follows the last child: with 10 padding on both sides, minimum widths 50 and 30
    // and _spacing 5, totalMin is 20 + 50 + 5 + 30 = 105.
    float spacing = i + 1 < children.size() ? _spacing : 0;
    totalMin += LayoutUtility::GetMinWidth(child) + spacing;
    totalPreferred += LayoutUtility::GetPreferredWidth(child) + spacing;
    totalFlexible += flexible;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, 0);
}

void BetterHorizontalLayout::CalculateLayoutInputVertical() {
  float padding = _padding.Vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (RectTransform* child : RectChildren()) {
    float flexible = LayoutUtility::GetFlexibleHeight(*child);
    if (m_ChildForceExpandHeight) flexible = std::max(flexible, 1.f);
    // The children stand side by side, so the tallest one sets the height, where the widths are
    // summed.
    totalMin = std::max(totalMin, LayoutUtility::GetMinHeight(*child) + padding);
    totalPreferred = std::max(totalPreferred, LayoutUtility::GetPreferredHeight(*child) + padding);
    totalFlexible = std::max(totalFlexible, flexible);
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, 1);
}

void BetterHorizontalLayout::SetLayoutHorizontal() {
  float pos = _padding.Left;
  float width = GetRectTransform().Size().x;
  // The row's alignment counts just when nothing is flexible and width is left over. With
  // m_ChildForceExpandWidth on, a child adds at least 1 to the flexible total, so a row with
  // children starts at the left padding.
  if (GetTotalFlexibleSize(0) == 0 && width > GetTotalPreferredSize(0))
    pos = GetStartOffset(0, GetTotalPreferredSize(0) - _padding.Horizontal());
  for (RectTransform* child : RectChildren()) {
    float size = LayoutUtility::GetMinWidth(*child);
    SetChildAlongAxis(*child, 0, pos, size);
    pos += size + _spacing;
  }
}

void BetterHorizontalLayout::SetLayoutVertical() {
  float height = GetRectTransform().Size().y;
  float inner = height - _padding.Vertical();
  for (RectTransform* child : RectChildren()) {
    float min = LayoutUtility::GetMinHeight(*child);
    float preferred = LayoutUtility::GetPreferredHeight(*child);
    float flexible = LayoutUtility::GetFlexibleHeight(*child);
    if (m_ChildForceExpandHeight) flexible = std::max(flexible, 1.f);
    // std::clamp needs its upper bound to be no less than its lower one, hence the max with min.
    // With height 100 and vertical padding 20, a child of minimum 30 and preferred 60 becomes 60
    // high, or 80 when flexible; a minimum of 90 wins over the 80 available.
    float upper = std::max(min, flexible > 0 ? height : preferred);
    float size = std::clamp(inner, min, upper);
    SetChildAlongAxis(*child, 1, GetStartOffset(1, size), size);
  }
}

void BetterHorizontalLayout::LateUpdate() {
  if (!RealTimeUpdated) return;
  CalculateLayoutInputHorizontal();
  SetLayoutHorizontal();
}

}  // namespace taLayout
