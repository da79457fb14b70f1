// A row layout whose children keep their minimum widths: each child gets exactly its
// minimum width, one after the other from the left padding, _spacing apart. Heights
// fill the row (less the vertical padding) within each child's minimum and preferred
// height, or up to the full row when the child is flexible. With RealTimeUpdated the
// row is laid out again after every frame's updates.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace taLayout {

class BetterHorizontalLayout : public engine::Cloneable<BetterHorizontalLayout, engine::LayoutGroup> {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }
  bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
  void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
  bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
  void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

  bool RealTimeUpdated = false;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void LateUpdate() override;

 private:
  float _spacing = 0;
  bool m_ChildForceExpandWidth = true;
  bool m_ChildForceExpandHeight = true;
};

}  // namespace taLayout
