// The event system: turns pointer events into UI events, and keeps the selection.
//
// Pointer events are either posted (handled in the frame's UI-events phase, before
// the game's Update: the windowed backend and the input layer post here) or sent
// (handled at once: tests). Both take the same path: the layout and geometry are
// brought up to date, the topmost raycast target under the point is found, and:
//   down   exit/enter as the pointer now is over it; the selection is dropped when the
//          press is on something that cannot be selected; pointer-down goes to the
//          first object upwards that handles it (or takes clicks); the object that
//          takes drags is found and told a drag may start;
//   move   exit/enter (also while a button is held: a held pointer sliding over
//          widgets enters and exits them); past the drag threshold, begin-drag, then
//          drag with the position and the movement since the previous event; a drag
//          that is not the pressed object's own cancels its press (up, no click);
//   up     pointer-up to the pressed object; click when the pointer is still over
//          the object that took the press, else drop on what is under it; end-drag;
//          a touch then leaves (exit) while the mouse stays over;
//   cancel like up, without click or drop (a touch the device lost).
// Click(widget) presses and releases a touch at the centre of a widget's rect, so it
// is blocked by whatever covers the widget, exactly as a tap would be.
#pragma once
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/EventData.h"

namespace engine {

class Component;
class SceneObject;

class EventSystem {
 public:
  static EventSystem& Current();

  // Queued until the UI-events phase of the frame.
  void Post(const PointerEvent& e);
  // Handled now.
  void Send(const PointerEvent& e);
  void PointerDown(Vec2 p, int pointerId = MousePointerId, PointerButton b = PointerButton::Left);
  void PointerMove(Vec2 p, int pointerId = MousePointerId);
  void PointerUp(Vec2 p, int pointerId = MousePointerId, PointerButton b = PointerButton::Left);
  void Scroll(Vec2 p, Vec2 delta, int pointerId = MousePointerId);
  void CancelPointer(int pointerId);

  // Taps the centre of widget's rect. True when the press landed on the widget or on
  // something inside it.
  bool Click(const Component& widget);
  // Taps a screen point; returns the object hit (nullptr: nothing).
  SceneObject* Tap(Vec2 p);
  // Presses at from, moves there to to in steps, releases.
  void Drag(Vec2 from, Vec2 to, int steps = 5);

  // The object a pointer at p would hit; whether a pointer is over UI now (the game
  // leaves such pointers alone).
  SceneObject* ObjectAt(Vec2 p) const;
  bool IsPointerOverUI(int pointerId = MousePointerId) const;
  // The state of one pointer button (nullptr: never seen).
  const PointerEventData* PointerData(int pointerId, PointerButton b = PointerButton::Left) const;

  // The selection.
  SceneObject* CurrentSelected() const { return _selected.Get(); }
  void SetSelected(SceneObject* obj);
  // True while the selection is changing (during select and deselect callbacks).
  bool AlreadySelecting() const { return _selecting; }

  // Text and keys for the selected object. True when something took them.
  bool SendText(std::string_view utf8);
  bool SendKey(EditKey key);
  // True while a text field has the focus (the backend turns on text input).
  bool WantsTextInput() const;
  // Keyboard navigation: selects the next (step 1) or previous (step -1) selectable in
  // reading order, top to bottom then left to right, among those a tap could reach
  // (active, interactable, not covered); from none, the first or the last. True when
  // the selection moved.
  bool Navigate(int step);
  // The selection is something a key can act on (shown and interactable).
  bool HasLiveSelection() const;

  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

  // The frame's UI-events phase: refresh, posted events, pointers that a moving UI
  // has moved under or out from under.
  void ProcessFrame();
  void Reset();
  // The pointer id Click and Tap use (a touch).
  static constexpr int TestPointerId = 90;

 private:
  EventSystem() = default;
  using Key = std::pair<int, int>;
  PointerEventData& Data(int id, PointerButton b);
  void Move(PointerEventData& hover, const PointerEvent& e);
  void Down(const PointerEvent& e);
  void Up(const PointerEvent& e, bool cancelled);
  void DoScroll(const PointerEvent& e);
  void EnterExit(PointerEventData& d, SceneObject* newEnter);
  void Drag(PointerEventData& d);
  void Track(const PointerEvent& e);
  void DeselectIfChanged(SceneObject* pressed);

  std::map<Key, PointerEventData> _pointers;
  std::map<int, bool> _present;  // pointer ids that are on the screen (mouse, touches down)
  std::vector<PointerEvent> _queue;
  Ref<SceneObject> _selected;
  bool _selecting = false;
  float _dragThreshold = 10;
};

}  // namespace engine
