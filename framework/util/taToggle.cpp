/*
 * Flips a stored state on click and draws the matching sprite.
 */
#include "framework/util/taToggle.h"

void taToggle::Initialize(bool baseState) {
  _state = baseState;
  ShowState();
}

void taToggle::OnPointerClick(engine::PointerEventData&) {
  bool wasOn = _state;
  // Flipped before the events, so listeners that ask State() get the new value.
  _state = !_state;
  if (wasOn)
    _onToggleOff.Invoke();
  else
    _onToggleOn.Invoke();
  ShowState();
}

void taToggle::ShowState() {
  if (_target) _target->SetSprite(_state ? _onStateSprite : _offStateSprite);
}

void taToggle::RemapReferences(const engine::CloneMap& map) { map.Remap(_target); }
