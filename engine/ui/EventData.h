// What the event system hands to widgets. Screen points are in pixels with the
// origin at the bottom-left corner (engine/core/Screen.h).
//
// In:  PointerEvent, what a device (or a test) reports: a pointer went down, moved,
//      went up, scrolled or was lost, at a screen point.
// Out: PointerEventData, the state of one pointer and button as handlers see it: the
//      position and the movement since the previous event, where it was pressed, the
//      objects it is over, pressing and dragging.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"

namespace engine {

class Graphic;

enum class PointerButton { Left, Right, Middle };
enum class PointerAction { Down, Up, Move, Scroll, Cancel };
// The mouse is pointer -1; touches use their finger ids (0 and up).
inline constexpr int MousePointerId = -1;

struct PointerEvent {
  PointerAction Action = PointerAction::Move;
  Vec2 Position;
  int PointerId = MousePointerId;
  PointerButton Button = PointerButton::Left;
  Vec2 ScrollDelta;  // Scroll only
};

// Keys that edit text or confirm, sent to the selected object.
enum class EditKey { Submit, Cancel, Backspace, Delete, Left, Right, Home, End };

// A UI graphic under a screen point.
struct UIRaycastHit {
  Ref<SceneObject> Object;
  Ref<Component> Target;  // the graphic hit
  int Depth = -1;         // draw position: higher is nearer the viewer
  explicit operator bool() const { return static_cast<bool>(Object); }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool Used() const { return _used; }
  void Use() { _used = true; }
  void Reset() { _used = false; }

 private:
  bool _used = false;
};

class PointerEventData : public BaseEventData {
 public:
  int PointerId = MousePointerId;
  PointerButton Button = PointerButton::Left;
  Vec2 Position;       // now
  Vec2 Delta;          // since the previous event of this pointer
  Vec2 PressPosition;  // where the press began
  Vec2 ScrollDelta;
  Ref<SceneObject> PointerEnter;     // the object the pointer is over
  Ref<SceneObject> PointerPress;     // the object that took the press
  Ref<SceneObject> RawPointerPress;  // the object hit at the press
  Ref<SceneObject> LastPress;
  Ref<SceneObject> PointerDrag;      // the object that gets drag events
  std::vector<Ref<SceneObject>> Hovered;  // PointerEnter and its ancestors that got enter
  UIRaycastHit CurrentRaycast, PressRaycast;
  bool EligibleForClick = false;
  bool Dragging = false;
  bool UseDragThreshold = true;
  bool Pressed = false;
  int ClickCount = 0;
  double ClickTime = -1;

  bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0; }
};

}  // namespace engine
