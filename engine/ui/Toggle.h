// An on/off switch: a click flips it and shows or hides its checkmark graphic. In a
// toggle group at most one toggle is on; unless the group allows switching off, the
// one that is on cannot be turned off (only by turning another on).
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* Checkmark() const { return _checkmark.Get(); }
  void SetCheckmark(Graphic* g);
  ToggleGroup* Group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheckmark();
  bool _isOn = false;
  Ref<Graphic> _checkmark;
  Ref<ToggleGroup> _group;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle& on, bool notify = true);

  void RegisterToggle(Toggle& t);
  void UnregisterToggle(Toggle& t);
  void OnEnable() override;

 private:
  void EnsureValidState();
  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
