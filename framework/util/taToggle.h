// A two-state switch drawn as an image: a click flips it, raises _onToggleOff when it
// was on and _onToggleOn when it was off, then shows the sprite of the new state.
// Initialize sets the state and its sprite without raising anything.
#pragma once
#include <string>

#include "engine/ui/UIEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class taToggle : public engine::Cloneable<taToggle>, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _target;
  std::string _onStateSprite;
  std::string _offStateSprite;
  engine::UIEvent<> _onToggleOn;
  engine::UIEvent<> _onToggleOff;

  void Initialize(bool baseState);
  bool State() const { return _state; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowState();
  bool _state = false;
};
