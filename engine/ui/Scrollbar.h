// A scroll bar: Value 0..1 is the position of the handle along its track, Size 0..1
// the handle's share of the track. Dragging the handle moves the value; pressing the
// track beside the handle moves it one handle length towards the press. With steps
// the value snaps to NumberOfSteps evenly spaced positions.
#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Cloneable<Scrollbar, Selectable>,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  UIEvent<float> OnValueChanged;

  float Value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float Size() const { return _size; }
  void SetSize(float s);
  int NumberOfSteps() const { return _steps; }
  void SetNumberOfSteps(int n);
  ScrollbarDirection Direction() const { return _direction; }
  void SetDirection(ScrollbarDirection d);
  RectTransform* HandleRect() const { return _handle.Get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.UseDragThreshold = false; }
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  float Stepped(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  bool MayDrag(const PointerEventData& e) const;
  int Axis() const;
  bool Reversed() const;

  float _value = 0, _size = 0.2f;
  int _steps = 0;
  ScrollbarDirection _direction = ScrollbarDirection::LeftToRight;
  Ref<RectTransform> _handle;
  Vec2 _offset;
  bool _onHandle = false;
};

}  // namespace engine
