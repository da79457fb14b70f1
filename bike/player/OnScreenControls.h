// The on-screen riding and walking widgets, driven by touches (and by the mouse in the
// windowed game, as a touch would):
//   UIThrottleButton      a hold button: Pressed while a pointer holds it
//   UIJoystickArea        a floating stick: the base jumps to the touch-down point, the
//                         knob follows the pointer up to SIZE (200 UI units) away;
//                         Horizontal/Vertical = offset from the touch-down point / 200,
//                         clamped to -1..1 (drag mode: this frame's pointer movement x
//                         frame time x sensitivity); the graphics fade in over 0.1 s and
//                         out over 0.5 s after 0.5 s
//   UICameraMovementArea  a look area: Horizontal and Vertical from the touch-down point
//   UIThrottleArea        a slide throttle (no controller listens to it)
// Positions are in the area's own UI units (its pivot at the origin); a widget's base
// and knob are anchored at the area's centre so the two agree.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Game::Presenters {

// Handlers of a widget event: installed (replacing the others) or added.
class WidgetHandlers {
 public:
  void Set(std::function<void()> h) {
    _handlers.clear();
    _handlers.push_back(std::move(h));
  }
  void Add(std::function<void()> h) { _handlers.push_back(std::move(h)); }
  void Invoke() const {
    auto copy = _handlers;
    for (auto& h : copy)
      if (h) h();
  }

 private:
  std::vector<std::function<void()>> _handlers;
};

class UIThrottleButton : public engine::Button {
 public:
  bool Pressed = false;
  WidgetHandlers PointerDown, PointerUp;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDisable() override;  // a hidden button is not held
};

class UIJoystickArea : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
 public:
  static inline int SIZE = 200;

  WidgetHandlers JoystickDown, JoystickMoved, JoystickUp;
  engine::Ref<engine::CanvasGroup> _group;
  bool _requireDragging = false;
  float _sensitivity = 5;
  engine::Ref<engine::RectTransform> _area, _base, _knob;
  float HorizontalDelta = 0, VerticalDelta = 0;

  float Horizontal() const;
  float Vertical() const;
  bool Down() const { return _down; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void LateUpdate() override;  // drag values last one frame
  void OnDisable() override;   // a hidden stick lets go

  // The same steps for a point in the area's units (tests and the pointer handlers).
  void Press(engine::Vec2 local);
  void Move(engine::Vec2 local, engine::Vec2 movement);
  void Release();

 private:
  float _touchDownX = 0, _touchDownY = 0;
  bool _down = false;
  float _dragHorizontal = 0, _dragVertical = 0;
  engine::Vec2 Local(const engine::PointerEventData& e) const;
};

class UICameraMovementArea : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
 public:
  static inline int SIZE = 200;
  WidgetHandlers JoystickDown, JoystickMoved, JoystickUp;
  float Horizontal = 0, VerticalDelta = 0;

  float Vertical() const;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  float _touchDownX = 0, _touchDownY = 0;
  bool _down = false;
};

class UIThrottleArea : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
 public:
  WidgetHandlers ThrottleDown, ThrottleMoved, ThrottleUp;
  engine::Ref<engine::RectTransform> _area, _handle;
  float Delta = 0;

  float NormalizedDelta() const;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  float _touchDownY = 0;
  bool _down = false;
  engine::Vec2 Local(const engine::PointerEventData& e) const;
};

}  // namespace Game::Presenters
