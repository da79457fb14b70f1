// Sets the layout sizes of its object by hand: minimum, preferred and flexible width
// and height (below 0: not set, so other elements on the object answer), or takes the
// object out of its parent's layout (IgnoreLayout).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class RectTransform;

class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
 public:
  float MinWidth() const override { return _minWidth; }
  void SetMinWidth(float v);
  float PreferredWidth() const override { return _preferredWidth; }
  void SetPreferredWidth(float v);
  float FlexibleWidth() const override { return _flexibleWidth; }
  void SetFlexibleWidth(float v);
  float MinHeight() const override { return _minHeight; }
  void SetMinHeight(float v);
  float PreferredHeight() const override { return _preferredHeight; }
  void SetPreferredHeight(float v);
  float FlexibleHeight() const override { return _flexibleHeight; }
  void SetFlexibleHeight(float v);
  int LayoutPriority() const override { return _priority; }
  void SetLayoutPriority(int p);
  bool IgnoreLayout() const override { return _ignore; }
  void SetIgnoreLayout(bool v);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _minWidth = -1, _preferredWidth = -1, _flexibleWidth = -1;
  float _minHeight = -1, _preferredHeight = -1, _flexibleHeight = -1;
  int _priority = 1;
  bool _ignore = false;
};

// Reads the layout sizes of a rect's object: among its enabled layout elements the
// highest priority that sets a value answers (the largest of equals). Minimum and
// flexible default to 0; the preferred size is at least the minimum.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
  static bool IgnoresLayout(const RectTransform& rect);
};

// Layout runs by itself once per frame (before pointer events) and whenever the UI
// is refreshed; ForceRebuild runs it now for the controllers under a rect, so code
// that has just filled a list can read the positions.
class LayoutRebuilder {
 public:
  static void ForceRebuild(RectTransform& root);
  static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace engine
