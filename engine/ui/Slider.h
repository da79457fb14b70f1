// A value between MinValue and MaxValue picked by pressing or dragging along a track.
// The fill rect is stretched from the track's start to the value, the handle placed
// at it (both by their anchors inside their parents). Whole-number sliders round.
#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UIEvent<float> OnValueChanged;

  float MinValue() const { return _min; }
  void SetMinValue(float v);
  float MaxValue() const { return _max; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return _whole; }
  void SetWholeNumbers(bool w);
  float Value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection d);
  RectTransform* FillRect() const { return _fill.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* HandleRect() const { return _handle.Get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.UseDragThreshold = false; }
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  bool MayDrag(const PointerEventData& e) const;
  int Axis() const;
  bool Reversed() const;

  float _min = 0, _max = 1, _value = 0;
  bool _whole = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fill, _handle;
  Vec2 _offset;
};

}  // namespace engine
