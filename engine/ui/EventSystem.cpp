/*
 * Turns pointer events into handler calls on UI objects and keeps the selection that receives text
 * and keys. Events go straight through Send or wait in the queue until ProcessFrame; they are
 * tracked, hit-tested with Raycast and delivered through ExecuteEvents. State is kept per pointer
 * and button, and the Left record of a pointer also carries its hover, whichever button is used. A
 * press sets up the click and drag targets that later moves and the release rely on, so a release
 * without a press only updates the hover.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace detail {
void LogHandlerException(const char* what, const Ref<SceneObject>& obj) {
  Log::Exception(std::string("UI event handler threw: ") + what, obj ? obj->Name() : std::string());
}
}  // namespace detail

namespace {
// Nearest object that is, or contains, both a and b; null when they share none or either is null.
// EnterExit stops there, so shared parents hear nothing.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x; x = x->Parent())
    for (SceneObject* y = b; y; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}
bool IsSelfOrInside(const SceneObject* obj, const SceneObject& root) {
  for (const SceneObject* o = obj; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}
}  // namespace

EventSystem& EventSystem::Current() {
  static EventSystem* es = [] {
    UISystem::EnsureHooks();
    return new EventSystem();
  }();
  return *es;
}

PointerEventData& EventSystem::Data(int id, PointerButton b) {
  PointerEventData& d = _pointers[{id, static_cast<int>(b)}];
  d.PointerId = id;
  d.Button = b;
  return d;
}

const PointerEventData* EventSystem::PointerData(int id, PointerButton b) const {
  auto it = _pointers.find({id, static_cast<int>(b)});
  return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::Post(const PointerEvent& e) { _queue.push_back(e); }

void EventSystem::Send(const PointerEvent& e) {
  UISystem::Refresh();
  switch (e.Action) {
    case PointerAction::Down: Down(e); break;
    case PointerAction::Up: Up(e, false); break;
    case PointerAction::Move: Move(Data(e.PointerId, PointerButton::Left), e); break;
    case PointerAction::Scroll: DoScroll(e); break;
    // Held buttons are released one by one as cancelled, at their last position, so their handlers
    // get OnPointerUp and OnEndDrag but no click or drop. A pointer that holds nothing only leaves
    // what it hovers.
    case PointerAction::Cancel: {
      bool any = false;
      for (PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
        auto it = _pointers.find({e.PointerId, static_cast<int>(b)});
        if (it == _pointers.end() || !it->second.Pressed) continue;
        Up({PointerAction::Cancel, it->second.Position, e.PointerId, b, {}}, true);
        any = true;
      }
      if (!any && _present[e.PointerId]) {
        EnterExit(Data(e.PointerId, PointerButton::Left), nullptr);
        _present[e.PointerId] = false;
      }
      break;
    }
  }
}

void EventSystem::PointerDown(Vec2 p, int id, PointerButton b) { Send({PointerAction::Down, p, id, b, {}}); }
void EventSystem::PointerMove(Vec2 p, int id) { Send({PointerAction::Move, p, id, PointerButton::Left, {}}); }
void EventSystem::PointerUp(Vec2 p, int id, PointerButton b) { Send({PointerAction::Up, p, id, b, {}}); }
void EventSystem::Scroll(Vec2 p, Vec2 delta, int id) { Send({PointerAction::Scroll, p, id, PointerButton::Left, delta}); }
void EventSystem::CancelPointer(int id) { Send({PointerAction::Cancel, {}, id, PointerButton::Left, {}}); }

void EventSystem::Track(const PointerEvent& e) {
  bool wasPresent = _present[e.PointerId];
  for (PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
    if (b != PointerButton::Left && b != e.Button && !PointerData(e.PointerId, b)) continue;
    PointerEventData& d = Data(e.PointerId, b);
    // A pointer that was absent has no earlier position to measure from, so a finger set down
    // again elsewhere does not jump. From (10,10) to (14,10) gives (4,0).
    d.Delta = wasPresent ? e.Position - d.Position : Vec2{};
    d.Position = e.Position;
    d.ScrollDelta = {};
    d.Reset();
  }
  _present[e.PointerId] = true;
}

void EventSystem::EnterExit(PointerEventData& d, SceneObject* newEnterRaw) {
  Ref<SceneObject> newEnter(newEnterRaw);
  // Nothing is shared when either side is empty, so all of Hovered gets an exit. This also covers
  // an old object that was destroyed: its ancestors are still in the list.
  if (!newEnter || !d.PointerEnter) {
    auto hovered = d.Hovered;
    for (auto& h : hovered)
      if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    d.Hovered.clear();
    if (!newEnter) {
      d.PointerEnter = nullptr;
      return;
    }
  }
  if (d.PointerEnter == newEnter) return;
  // Example: from a label in button A to button B in the same panel, the label and A exit, B
  // enters and the panel hears nothing.
  Ref<SceneObject> common(CommonRoot(d.PointerEnter.Get(), newEnter.Get()));
  for (Ref<SceneObject> t = d.PointerEnter; t && t != common;) {
    // Taken before the call, since a handler may destroy t and its parent could not be read
    // afterwards.
    Ref<SceneObject> next(t->Parent());
    ExecuteEvents::Execute<IPointerExitHandler>(t.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    SceneObject* gone = t.Get();
    std::erase_if(d.Hovered, [gone](const Ref<SceneObject>& r) { return !r || r.Get() == gone; });
    t = next;
  }
  d.PointerEnter = newEnter;
  for (Ref<SceneObject> t = newEnter; t && t != common;) {
    Ref<SceneObject> next(t->Parent());
    ExecuteEvents::Execute<IPointerEnterHandler>(t.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    if (t) d.Hovered.push_back(t);
    t = next;
  }
}

// Down calls this before OnPointerDown, so a widget that selects itself there keeps its selection.
// Pressing where no select handler is found clears the selection.
void EventSystem::DeselectIfChanged(SceneObject* pressed) {
  SceneObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
  if (handler != CurrentSelected()) SetSelected(nullptr);
}

void EventSystem::Move(PointerEventData& hover, const PointerEvent& e) {
  Track(e);
  UIRaycastHit hit = UISystem::Raycast(e.Position);
  hover.CurrentRaycast = hit;
  EnterExit(hover, hit.Object.Get());
  for (PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
    auto it = _pointers.find({e.PointerId, static_cast<int>(b)});
    if (it == _pointers.end() || !it->second.Pressed) continue;
    it->second.CurrentRaycast = hit;
    Drag(it->second);
  }
}

void EventSystem::Drag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.PointerDrag) return;
  if (!d.Dragging) {
    // Squares are compared to avoid a root: with a threshold of 10, a move of (6,8) from the press
    // gives 100 and starts the drag.
    bool past = !d.UseDragThreshold || (d.PressPosition - d.Position).SqrMagnitude() >= _dragThreshold * _dragThreshold;
    if (past) {
      ExecuteEvents::Execute<IBeginDragHandler>(d.PointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      d.Dragging = true;
    }
  }
  if (!d.Dragging) return;
  // The drag takes over from a press on another object, which gets its release now and can no
  // longer click. When one object has both, the press stays and a release over it can still click.
  if (d.PointerPress != d.PointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.PointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.EligibleForClick = false;
    d.PointerPress = nullptr;
    d.RawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(d.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Down(const PointerEvent& e) {
  Track(e);
  UIRaycastHit hit = UISystem::Raycast(e.Position);
  Ref<SceneObject> current = hit.Object;
  PointerEventData& hover = Data(e.PointerId, PointerButton::Left);
  hover.CurrentRaycast = hit;
  EnterExit(hover, current.Get());
  PointerEventData& d = Data(e.PointerId, e.Button);
  d.CurrentRaycast = hit;
  d.EligibleForClick = true;
  d.Delta = {};
  d.Dragging = false;
  // Set again for each press before OnInitializePotentialDrag, where a handler may turn it off for
  // this press only.
  d.UseDragThreshold = true;
  d.PressPosition = e.Position;
  d.PressRaycast = hit;
  d.Pressed = true;
  DeselectIfChanged(current.Get());
  Ref<SceneObject> pressed(
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); }));
  // Without a down handler the nearest click handler takes the press, so an object that only
  // handles clicks still works.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get());
  double now = Time::UnscaledTime();
  // Counts quick presses on the same object, each measured from the one before: at 0, 0.2 and 0.4
  // seconds the count runs 1, 2, 3. A press that a drag took away leaves LastPress empty, so the
  // next starts at 1.
  if (pressed && pressed == d.LastPress && now - d.ClickTime < 0.3)
    ++d.ClickCount;
  else
    d.ClickCount = 1;
  d.ClickTime = now;
  d.PointerPress = pressed;
  d.RawPointerPress = current;
  d.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current.Get());
  if (d.PointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.PointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Up(const PointerEvent& e, bool cancelled) {
  Track(e);
  PointerEventData& hover = Data(e.PointerId, PointerButton::Left);
  UIRaycastHit hit = UISystem::Raycast(e.Position);
  Ref<SceneObject> current = cancelled ? Ref<SceneObject>() : hit.Object;
  hover.CurrentRaycast = hit;
  PointerEventData& d = Data(e.PointerId, e.Button);
  if (d.Pressed) {
    d.CurrentRaycast = hit;
    ExecuteEvents::Execute<IPointerUpHandler>(d.PointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (!cancelled) {
      // Press and release are compared by the handler they resolve to, so pressing a button's
      // label and releasing on its icon is still a click.
      Ref<SceneObject> clickHandler(ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get()));
      if (d.PointerPress && d.PointerPress == clickHandler && d.EligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(d.PointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
      else if (d.PointerDrag && d.Dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current.Get(), [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.EligibleForClick = false;
    d.LastPress = d.PointerPress;
    d.PointerPress = nullptr;
    d.RawPointerPress = nullptr;
    // Comes after the drop, so OnDrop runs while the dragged object is still known. OnEndDrag
    // follows even when nothing took the drop or the pointer was cancelled.
    if (d.PointerDrag && d.Dragging)
      ExecuteEvents::Execute<IEndDragHandler>(d.PointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.Dragging = false;
    d.PointerDrag = nullptr;
    d.Pressed = false;
  }
  bool anyHeld = false;
  for (PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Middle})
    if (const PointerEventData* o = PointerData(e.PointerId, b)) anyHeld = anyHeld || o->Pressed;
  bool touch = e.PointerId >= 0;
  // A lifted finger is gone once no button is held, so it leaves everything and counts as absent.
  // The mouse stays present and only swaps its hover if the release lies over another object.
  if ((touch || cancelled) && !anyHeld) {
    EnterExit(hover, nullptr);
    _present[e.PointerId] = false;
  } else if (current != hover.PointerEnter) {
    EnterExit(hover, nullptr);
    EnterExit(hover, current.Get());
  }
}

void EventSystem::DoScroll(const PointerEvent& e) {
  Track(e);
  PointerEventData& d = Data(e.PointerId, PointerButton::Left);
  UIRaycastHit hit = UISystem::Raycast(e.Position);
  d.CurrentRaycast = hit;
  d.ScrollDelta = e.ScrollDelta;
  EnterExit(d, hit.Object.Get());
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.Object.Get(), [&](IScrollHandler& h) { h.OnScroll(d); });
}

bool EventSystem::Click(const Component& widget) {
  UISystem::Refresh();
  RectTransform* rt = RectTransform::Of(widget.GetSceneObject());
  if (!rt) {
    Log::Warning("[UI] Click on an object without a RectTransform", widget.Name());
    return false;
  }
  Vec2 c = rt->ScreenCenter();
  Ref<SceneObject> target(&widget.GetSceneObject());
  PointerDown(c, TestPointerId);
  const PointerEventData* d = PointerData(TestPointerId);
  // Read between press and release, because Up clears RawPointerPress and a click handler may
  // destroy the widget. False means the press at the centre hit nothing or something outside the
  // widget.
  bool landed = target && d && d->RawPointerPress && IsSelfOrInside(d->RawPointerPress.Get(), *target);
  PointerUp(c, TestPointerId);
  return landed;
}

SceneObject* EventSystem::Tap(Vec2 p) {
  PointerDown(p, TestPointerId);
  const PointerEventData* d = PointerData(TestPointerId);
  // Held as a Ref, so the result is null if the click destroyed the object.
  Ref<SceneObject> hit = d ? d->RawPointerPress : Ref<SceneObject>();
  PointerUp(p, TestPointerId);
  return hit.Get();
}

void EventSystem::Drag(Vec2 from, Vec2 to, int steps) {
  steps = std::max(steps, 1);
  PointerDown(from, TestPointerId);
  // The last move ends on the target: from 0 to 100 in 4 steps the stops are 25, 50, 75 and 100.
  for (int i = 1; i <= steps; ++i) PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps), TestPointerId);
  PointerUp(to, TestPointerId);
}

SceneObject* EventSystem::ObjectAt(Vec2 p) const { return UISystem::Raycast(p).Object.Get(); }

bool EventSystem::IsPointerOverUI(int id) const {
  auto it = _present.find(id);
  if (it == _present.end() || !it->second) return false;
  const PointerEventData* d = PointerData(id);
  return d && UISystem::Raycast(d->Position).Object;
}

void EventSystem::SetSelected(SceneObject* obj) {
  // Handlers of OnSelect and OnDeselect that try to change the selection are refused, so the two
  // calls cannot nest. Execute catches what they throw, so the flag is still cleared at the end.
  if (_selecting) {
    Log::Warning("[UI] The selection cannot change while it is changing", obj ? obj->Name() : std::string());
    return;
  }
  if (obj == _selected.Get()) return;
  _selecting = true;
  BaseEventData e;
  Ref<SceneObject> old = _selected;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old.Get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
  _selected = obj;
  if (obj) ExecuteEvents::Execute<ISelectHandler>(obj, [&](ISelectHandler& h) { h.OnSelect(e); });
  _selecting = false;
}

bool EventSystem::SendText(std::string_view utf8) {
  bool taken = false;
  // The call stands before the "or", so later handlers get the text even after one took it.
  ExecuteEvents::Execute<ITextInputHandler>(CurrentSelected(), [&](ITextInputHandler& h) { taken = h.OnTextInput(utf8) || taken; });
  return taken;
}

bool EventSystem::SendKey(EditKey key) {
  SceneObject* sel = CurrentSelected();
  bool taken = false;
  ExecuteEvents::Execute<ITextInputHandler>(sel, [&](ITextInputHandler& h) { taken = h.OnEditKey(key) || taken; });
  // Text handlers come first: a field that takes Submit keeps OnSubmit from running.
  if (taken) return true;
  BaseEventData e;
  if (key == EditKey::Submit)
    return ExecuteEvents::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.OnSubmit(e); });
  if (key == EditKey::Cancel)
    return ExecuteEvents::Execute<ICancelHandler>(sel, [&](ICancelHandler& h) { h.OnCancel(e); });
  return false;
}

namespace {
// Whether a tap at the selectable's centre would land on it (nothing covers it).
bool Reachable(const Selectable& s) {
  auto* rect = s.GetSceneObject().GetComponent<RectTransform>();
  if (!rect) return false;
  UIRaycastHit hit = UISystem::Raycast(rect->ScreenCenter());
  for (SceneObject* o = hit.Object.Get(); o; o = o->Parent())
    if (o == &s.GetSceneObject()) return true;
  return false;
}
}  // namespace

bool EventSystem::HasLiveSelection() const {
  SceneObject* sel = CurrentSelected();
  if (!sel || !sel->ActiveInHierarchy()) return false;
  auto* s = sel->GetComponent<Selectable>();
  return s && s->IsInteractable();
}

bool EventSystem::Navigate(int step) {
  UISystem::Refresh();
  struct Entry {
    Selectable* s;
    Vec2 at;
  };
  std::vector<Entry> order;
  for (Selectable* s : FindObjectsOfType<Selectable>()) {
    // Covered widgets are left out, as a tap at their centre would not reach them.
    if (!s->IsInteractable() || !Reachable(*s)) continue;
    order.push_back({s, s->GetSceneObject().GetComponent<RectTransform>()->ScreenCenter()});
  }
  if (order.empty()) return false;
  // Reading order: rows from the top (screen y grows upwards), left to right in a row.
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (std::fabs(a.at.y - b.at.y) > 8) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
  });
  int current = -1;
  for (size_t i = 0; i < order.size(); ++i)
    if (&order[i].s->GetSceneObject() == CurrentSelected()) current = static_cast<int>(i);
  const int n = static_cast<int>(order.size());
  // Wraps at both ends: with 4 entries, 3 plus 1 gives 0, and 0 minus 1 gives 3, as the added n
  // lifts the negative remainder. With no listed entry selected, a forward step starts at the
  // first and a backward one at the last.
  const int next = current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n;
  if (next == current) return false;
  order[static_cast<size_t>(next)].s->Select();
  return true;
}

bool EventSystem::WantsTextInput() const {
  for (ITextInputHandler* h : ExecuteEvents::Handlers<ITextInputHandler>(CurrentSelected()))
    if (h->WantsTextInput()) return true;
  return false;
}

void EventSystem::ProcessFrame() {
  UISystem::Refresh();
  // Taken out whole, so events a handler posts meanwhile wait for the next call.
  auto queue = std::move(_queue);
  _queue.clear();
  for (const PointerEvent& e : queue) Send(e);
  // Resting pointers are checked too, so UI that moved or appeared under them still causes exits
  // and enters. The ids are gathered first because handlers may change _present.
  std::vector<int> present;
  for (auto& [id, on] : _present)
    if (on) present.push_back(id);
  for (int id : present) {
    PointerEventData& hover = Data(id, PointerButton::Left);
    UIRaycastHit hit = UISystem::Raycast(hover.Position);
    hover.CurrentRaycast = hit;
    if (hit.Object != hover.PointerEnter) EnterExit(hover, hit.Object.Get());
  }
}

// Forgets pointers, queue and selection without telling handlers: no exits, releases or deselects
// are sent. References from Data and PointerData are no longer valid afterwards.
void EventSystem::Reset() {
  _pointers.clear();
  _present.clear();
  _queue.clear();
  _selected = nullptr;
  _selecting = false;
  _dragThreshold = 10;
}

}  // namespace engine
