/*
 * Switches toggles on and off and keeps the toggles of a group exclusive. Clicks, submits and
 * SetIsOn all end in Toggle::Set, which asks the group whether switching off is allowed and has it
 * clear the other toggles when one goes on. Toggles register with their group while enabled, and
 * the group holds them by Ref, skipping those that are gone.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  ToggleGroup* g = _group.Get();
  bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
  // The last toggle that is on refuses to go off, and it does so silently: no event and no visual
  // change.
  if (!on && grouped && !g->AllowSwitchOff()) {
    bool another = false;
    for (Toggle* t : g->ActiveToggles()) another = another || t != this;
    if (!another) return;
  }
  // Listeners run by the group may destroy this toggle, so self is checked before any member is
  // touched again. _isOn is set first so that those listeners already see the new choice.
  Ref<Toggle> self(this);
  _isOn = on;
  if (on && grouped) g->NotifyToggleOn(*this, notify);
  if (!self) return;
  ShowCheckmark();
  if (notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::ShowCheckmark() {
  if (Graphic* c = _checkmark.Get()) c->SetTint({1, 1, 1, _isOn ? 1.f : 0.f});
}

void Toggle::SetCheckmark(Graphic* g) {
  _checkmark.Reset(g);
  ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
  _group.Reset(g);
  if (g && IsActiveAndEnabled()) {
    g->RegisterToggle(*this);
    if (_isOn) g->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
  if (ToggleGroup* g = _group.Get()) g->RegisterToggle(*this);
}
void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}
void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}
void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_checkmark);
  map.Remap(_group);
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : _toggles)
    if (t && t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : _toggles)
    if (t && t->IsOn()) out.push_back(t.Get());
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // Iterates over a copy, because listeners may register or unregister toggles meanwhile. Clearing
  // _isOn directly bypasses the refusal in Set.
  auto toggles = _toggles;
  for (auto& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == &on || !other->_isOn) continue;
    other->_isOn = false;
    other->ShowCheckmark();
    if (notify) other->OnValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool allow = _allowSwitchOff;
  // Lifts the rule for the duration of the loop; otherwise Set would refuse to turn off the last
  // one.
  _allowSwitchOff = true;
  auto toggles = _toggles;
  for (auto& t : toggles)
    if (t) t->Set(false, notify);
  _allowSwitchOff = allow;
}

void ToggleGroup::RegisterToggle(Toggle& t) {
  // Drops dead references, then adds the toggle only if it is not listed yet.
  std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
  for (auto& r : _toggles)
    if (r.Get() == &t) return;
  _toggles.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
  std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::EnsureValidState() {
  auto on = ActiveToggles();
  if (!_allowSwitchOff && on.empty()) {
    for (auto& t : _toggles)
      if (t) {
        t->SetIsOn(true);
        // Returns at once, since the listeners just run may have changed the list being iterated.
        return;
      }
  }
  // When several are on, the one registered first stays on.
  if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace engine
