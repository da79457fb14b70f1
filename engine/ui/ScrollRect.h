// A scroll view: a content rect moved inside a viewport by dragging or scrolling.
// NormalizedPosition is 0..1 per axis: 0 shows the content's left (or bottom) end,
// 1 its right (or top) end. Clamped keeps the content covering the viewport; Elastic
// lets it stretch past and springs back; Unrestricted lets it go anywhere. After a
// drag the content glides on (inertia), slowing by DecelerationRate per second.
// Scroll bars, when given, follow the content and move it.
#pragma once
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  UIEvent<Vec2> OnValueChanged;

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* r) { _content.Reset(r); }
  // The visible area; its own rect when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* r) { _viewport.Reset(r); }
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool h) { _horizontal = h; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool v) { _vertical = v; }
  ScrollMovement MovementType() const { return _movement; }
  void SetMovementType(ScrollMovement m) { _movement = m; }
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float e) { _elasticity = e > 0.001f ? e : 0.001f; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool i) { _inertia = i; }
  float DecelerationRate() const { return _deceleration; }
  void SetDecelerationRate(float d);
  float ScrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float s) { _sensitivity = s; }
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 v) { _velocity = v; }
  void StopMovement() { _velocity = {}; }

  Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

  Scrollbar* HorizontalScrollbar() const { return _hBar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* VerticalScrollbar() const { return _vBar.Get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;  // in the viewport's space, widened to the view when smaller
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void SetNormalized(float v, int axis);
  void UpdateScrollbars();
  void Bind(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis);

  Ref<RectTransform> _content, _viewport;
  bool _horizontal = true, _vertical = true;
  ScrollMovement _movement = ScrollMovement::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _deceleration = 0.135f;
  float _sensitivity = 1;
  Ref<Scrollbar> _hBar, _vBar;
  int _hListener = 0, _vListener = 0;
  bool _dragging = false;
  Vec2 _pointerStart, _contentStart, _velocity, _prevPosition;
  Vec2 _lastNormalized{-1, -1};
  bool _updatingBars = false;
};

}  // namespace engine
