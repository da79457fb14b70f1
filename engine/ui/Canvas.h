// The root of a UI tree drawn over the screen. A root canvas covers the whole screen:
// its size in canvas units is the screen size divided by the scale factor. With
// ScaleWithScreenSize the factor follows the screen against a reference resolution,
// matching its width (0), its height (1) or a blend. A canvas inside another one is
// part of it, unless it overrides the sorting: then it draws (and is hit) as a layer
// of its own at its sorting order.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Cloneable<Canvas> {
 public:
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool v);

  CanvasScaleMode ScaleMode() const { return _scaleMode; }
  void SetScaleMode(CanvasScaleMode m);
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 r);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float m);
  // The factor from canvas units to pixels; SetScaleFactor is the constant-size one.
  float ScaleFactor() const;
  void SetScaleFactor(float f);

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // Root canvas size in canvas units.
  Vec2 CanvasSize() const;
  RectTransform& GetRectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  CanvasScaleMode _scaleMode = CanvasScaleMode::ConstantPixelSize;
  Vec2 _referenceResolution{1920, 1080};
  float _match = 0;
  float _scaleFactor = 1;
};

}  // namespace engine
