/*
 * Turns pointer, selection and interactability state into one tint on a target graphic. The event
 * handlers only record flags and call UpdateVisualState, which asks CurrentState for the winning
 * state and paints its colour. Selection itself is requested from the EventSystem, while OnSelect
 * and OnDeselect record the outcome. Enabling registers the object with its RectTransform, and
 * disabling undoes that.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  // A control that can no longer be used gives up the selection, unless the event system is
  // already in the middle of changing it.
  if (!v && EventSystem::Current().CurrentSelected() == &GetSceneObject() && !EventSystem::Current().AlreadySelecting())
    EventSystem::Current().SetSelected(nullptr);
  UpdateVisualState();
}

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  return CanvasGroup::Combined(GetSceneObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic would otherwise keep the last state's tint, as nothing here updates it any
  // more.
  if (Graphic* old = _targetGraphic.Get()) old->SetTint(Color::White());
  _targetGraphic.Reset(g);
  UpdateVisualState();
}
void Selectable::SetTransition(SelectableTransition t) {
  _transition = t;
  // UpdateVisualState returns early for None, so the tint has to be reset here.
  if (t == SelectableTransition::None)
    if (Graphic* g = _targetGraphic.Get()) g->SetTint(Color::White());
  UpdateVisualState();
}
void Selectable::SetColors(const ColorBlock& c) {
  _colors = c;
  UpdateVisualState();
}

// The order of the tests is the priority. A press normally selects too, so Pressed must come
// before Selected to show at all; a selected control under the pointer stays Selected.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
  if (_transition != SelectableTransition::ColorTint) return;
  Graphic* g = _targetGraphic.Get();
  if (!g) return;
  Color c = _colors.Normal;
  switch (CurrentState()) {
    case SelectionState::Normal: c = _colors.Normal; break;
    case SelectionState::Highlighted: c = _colors.Highlighted; break;
    case SelectionState::Pressed: c = _colors.Pressed; break;
    case SelectionState::Selected: c = _colors.Selected; break;
    case SelectionState::Disabled: c = _colors.Disabled; break;
  }
  g->SetTint(c * _colors.ColorMultiplier);
}

void Selectable::Select() {
  EventSystem& es = EventSystem::Current();
  // Does nothing when called during a selection change, such as from a select handler.
  if (es.AlreadySelecting()) return;
  es.SetSelected(&GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.Button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when not interactable: CurrentState tests Disabled first, and a control enabled while
  // still held then shows as pressed.
  _pointerDown = true;
  UpdateVisualState();
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.Button != PointerButton::Left) return;
  _pointerDown = false;
  UpdateVisualState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  UpdateVisualState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  UpdateVisualState();
}
void Selectable::OnSelect(BaseEventData&) {
  _hasSelection = true;
  UpdateVisualState();
}
void Selectable::OnDeselect(BaseEventData&) {
  _hasSelection = false;
  UpdateVisualState();
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept; otherwise the object's own one is used.
  if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}
void Selectable::SetGroupsAllowInteraction(bool allow) {
  // _groupsAllow only serves to skip needless repaints; IsInteractable asks the groups afresh.
  if (allow == _groupsAllow) return;
  _groupsAllow = allow;
  UpdateVisualState();
}

void Selectable::OnEnable() {
  // Starts clean, since flags from before the object was disabled may no longer hold.
  _pointerInside = _pointerDown = _hasSelection = false;
  RectTransform::Ensure(GetSceneObject()).AttachedComponents().selectable = this;
  _groupsAllow = CanvasGroup::Combined(GetSceneObject()).interactable;
  UpdateVisualState();
}
void Selectable::OnDisable() {
  if (RectTransform* r = RectTransform::Of(GetSceneObject()))
    if (r->AttachedComponents().selectable == this) r->AttachedComponents().selectable = nullptr;
  _pointerInside = _pointerDown = false;
  _hasSelection = false;
  // Set directly, because UpdateVisualState would paint the Disabled colour on a graphic that may
  // stay visible.
  if (Graphic* g = _targetGraphic.Get()) g->SetTint(Color::White());
}
// Points a clone at its own copy of the graphic, so the two do not tint the same one.
void Selectable::RemapReferences(const CloneMap& map) { map.Remap(_targetGraphic); }

}  // namespace engine
