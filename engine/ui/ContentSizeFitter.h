// Sizes its own rect to its content: on each axis unconstrained, or the minimum or
// preferred size its layout elements report (a scroll list grows with its items).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode m);
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  FitMode _horizontal = FitMode::Unconstrained, _vertical = FitMode::Unconstrained;
};

}  // namespace engine
