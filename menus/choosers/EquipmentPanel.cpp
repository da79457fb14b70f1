/*
 * Lists helmets as buttons, previews the clicked one on the rider model, and lets the player buy
 * or equip it. Show fetches the save service that the other methods read through _service, then
 * builds the buttons. A click goes through the button's OnClick to UpdateCharacter, which
 * remembers the helmet in _selectedEquipment; Buy and Select act on that helmet and do nothing
 * before a first click. A click changes the preview, while the save record changes in Buy and
 * Select. Separately, drag events set the aim values that Update turns into rotation of the
 * preview.
 */
#include "menus/choosers/EquipmentPanel.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "menus/choosers/CharacterChooserPanel.h"
#include "menus/choosers/Purchase.h"

namespace Game::Menus {

using Game::Scriptables::EquipmentData;
using taConsole::ConsoleLog;

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

// ---- EquipmentButton ----

void EquipmentButton::Setup(const EquipmentData& data, bool owned, EquipmentPanel* panel) {
  _data = data;
  _owned = owned;
  _panel = panel;
  if (_icon) _icon->SetSprite(data.Icon);
  ShowPrice(data.Price, owned);
  if (_button) {
    // Cleared first so that a repeated Setup does not leave two listeners firing on one click.
    _button->OnClick.RemoveAllListeners();
    _button->OnClick.AddListener([self = engine::Ref<EquipmentButton>(this)] {
      if (!self) return;
      // An unowned kit helmet opens the store and is still tried on through OnClick. self is
      // tested again in case the first call destroyed the button.
      if (!self->_owned && self->_data.IsPartOfKit) self->NewEquipmentOnClick();
      if (self) self->OnClick();
    });
  }
}

void EquipmentButton::OnClick() {
  if (_panel) _panel->UpdateCharacter(_data, _owned);
}

void EquipmentButton::NewEquipmentOnClick() { OpenStoreOnTab(3); }

void EquipmentButton::UpdateButton(int selectedId) { ShowSelected(_data.EquipmentId == selectedId); }

void EquipmentButton::RemapReferences(const engine::CloneMap& map) {
  ShopItemButton::RemapReferences(map);
  map.Remap(_panel);
}

// ---- EquipmentPanel ----

void EquipmentPanel::Awake() {
  if (!_equipmentCatalogue) _equipmentCatalogue = Game::Scriptables::EquipmentCatalogue::Load();
}

void EquipmentPanel::Start() {
  if (!_joystickAimArea) return;
  _joystickAimArea->JoystickMoved.Add([self = engine::Ref<EquipmentPanel>(this)] {
    if (self) self->OnJoystickAimMoved();
  });
  _joystickAimArea->JoystickUp.Add([self = engine::Ref<EquipmentPanel>(this)] {
    if (self) self->OnJoystickAimUp();
  });
}

void EquipmentPanel::Show() {
  SetActive(_buy, false);
  SetActive(_select, false);
  SetActive(_noCash, false);
  // Fetched before the two calls that read it. A record without a list of owned helmets counts as
  // owning none.
  _service = Game::Services::SaveService();
  ResetButtons(_service && _service->Data.OwnedEquipment ? *_service->Data.OwnedEquipment : std::vector<int32_t>{});
  GetSceneObject().SetActive(true);
  ReloadPlayerCurrency();
}

void EquipmentPanel::Hide() { GetSceneObject().SetActive(false); }

void EquipmentPanel::OnDisable() {
  // A restart cut short by hiding the panel still brings the preview back.
  if (_spawner && !_spawner->GetSceneObject().ActiveSelf()) _spawner->GetSceneObject().SetActive(true);
}

void EquipmentPanel::ResetButtons(const std::vector<int32_t>& owned) {
  if (!_equipmentCatalogue) _equipmentCatalogue = Game::Scriptables::EquipmentCatalogue::Load();  // hidden until now
  // The old buttons go before the checks below, so a missing catalogue or template leaves an empty
  // list, not stale buttons.
  if (_contentParent) DestroyChildren(*_contentParent);
  _buttons.clear();
  if (!_equipmentCatalogue || !_equipmentButtonTemplate || !_contentParent) return;
  for (const auto& data : _equipmentCatalogue->Equipments) {
    const bool isOwned = std::find(owned.begin(), owned.end(), data.EquipmentId) != owned.end();
    if (data.HideIfNotBought && !isOwned) continue;
    auto& o = engine::Instantiate(_equipmentButtonTemplate->GetSceneObject(), &_contentParent->GetTransform());
    o.SetName("Helmet " + std::to_string(data.EquipmentId));
    o.SetActive(true);
    auto* button = o.GetComponent<EquipmentButton>();
    // Ownership is copied into the button here, so a change to the owned list needs another
    // ResetButtons, as in Buy.
    button->Setup(data, isOwned, this);
    _buttons.emplace_back(button);
  }
}

bool EquipmentPanel::Owns(int32_t id) const {
  if (!_service || !_service->Data.OwnedEquipment) return false;
  const auto& owned = *_service->Data.OwnedEquipment;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void EquipmentPanel::UpdateCharacter(const EquipmentData& data, bool owned) {
  _selectedEquipment = data;
  // All three are hidden first so that at most one shows. With a balance of 500, a price of 500
  // shows _buy and 501 shows _noCash; without a service an unowned helmet shows none of them.
  SetActive(_buy, false);
  SetActive(_select, false);
  SetActive(_noCash, false);
  if (owned)
    SetActive(_select, true);
  else if (_service)
    SetActive(CanAfford(_service->Data, data.Price) ? _buy : _noCash, true);
  if (_spawner && _spawner->Spawned) MountHelmet(*_spawner->Spawned, &data);
  UpdateRider();
}

void EquipmentPanel::UpdateRider() { StartRoutine(RestartPreview()); }

engine::Routine EquipmentPanel::RestartPreview() {
  // A local reference makes sure that the spawner switched off is the one switched on again. It is
  // tested after the wait because it may have been destroyed meanwhile.
  engine::Ref<RiderSpawner> spawner = _spawner;
  if (!spawner) co_return;
  spawner->GetSceneObject().SetActive(false);
  co_await engine::WaitForSecondsRealtime{0.016f};
  if (spawner) spawner->GetSceneObject().SetActive(true);
}

void EquipmentPanel::Buy() {
  if (!_selectedEquipment || !_service) return;
  const EquipmentData item = *_selectedEquipment;
  // A second Buy of the same helmet stops here, so it is neither charged nor listed twice.
  if (Owns(item.EquipmentId)) return;
  if (!Pay(_service->Data, item.Price)) {
    ConsoleLog::Log("[Equipment Panel] Not enough currency for helmet " + std::to_string(item.EquipmentId),
                    ConsoleLog::LogType::Warning);
    return;
  }
  auto& record = _service->Data;
  if (!record.OwnedEquipment) record.OwnedEquipment.emplace();
  // Must come before Select below, which refuses a priced helmet that Owns does not find.
  record.OwnedEquipment->push_back(item.EquipmentId);
  // Saved after both the payment and the new entry, so that the two are stored together.
  _service->Save();
  SetActive(_buy, false);
  SetActive(_noCash, false);
  SetActive(_select, true);
  ResetButtons(*record.OwnedEquipment);
  UpdateRider();
  Select();  // a bought helmet is worn at once
  ReloadPlayerCurrency();
}

void EquipmentPanel::Select() {
  if (!_selectedEquipment || !_service) return;
  const int32_t id = _selectedEquipment->EquipmentId;
  // A free helmet may be worn without being owned; PriceOf turns a price of -5 into 0, so that
  // counts as free too.
  if (!Owns(id) && PriceOf(_selectedEquipment->Price) > 0) {
    ConsoleLog::Log("[Equipment Panel] Helmet " + std::to_string(id) + " is not owned", ConsoleLog::LogType::Warning);
    return;
  }
  const std::string riderId = StoredRiderId();
  auto& record = _service->Data;
  if (!record.Riders) record.Riders.emplace();
  // Entries without a RiderId are skipped. The first match is updated, otherwise an entry is
  // appended; RiderSpawner::UpdateModel reads it back when it dresses that rider.
  auto it = std::find_if(record.Riders->begin(), record.Riders->end(),
                         [&](const Code::MainMenu::SavedRider& r) { return r.RiderId && *r.RiderId == riderId; });
  if (it != record.Riders->end())
    it->Helmet = id;
  else
    record.Riders->push_back({riderId, id});
  _service->Save();
}

void EquipmentPanel::ReloadPlayerCurrency() {
  if (!_service) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_service->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_service->Data.SoftCurrency));
}

void EquipmentPanel::OnJoystickAimMoved() {
  if (!_joystickAimArea) return;
  _horizontalAim = _joystickAimArea->Horizontal() * kAimScale;
  _verticalAim = _joystickAimArea->Vertical() * kAimScale;
}

void EquipmentPanel::OnJoystickAimUp() {
  _horizontalAim = 0;
  _verticalAim = 0;
}

void EquipmentPanel::Update() {
  // Half deflection gives 1.5 degrees a frame. At 60 frames a second each step takes off about
  // 0.167, so the spin ends after 9 frames unless the stick moves again and sets a new speed.
  if (_joystickAimArea && _joystickAimArea->Down()) {
    const float step = kAimSlowdown * engine::Time::DeltaTime();
    _horizontalAim = engine::Mathf::MoveTowards(_horizontalAim, 0, step);
    _verticalAim = engine::Mathf::MoveTowards(_verticalAim, 0, step);
  }
  // A step a frame, not scaled by time; the vertical drag does not tilt it.
  if (_spawner && _horizontalAim != 0) _spawner->GetTransform().Rotate(engine::Vec3{0, -1, 0}, _horizontalAim);
}

void EquipmentPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_contentParent);
  map.Remap(_equipmentButtonTemplate);
  map.Remap(_spawner);
  map.Remap(_joystickAimArea);
  map.Remap(_buy);
  map.Remap(_select);
  map.Remap(_noCash);
  map.Remap(_hardCurrencyAmount);
  map.Remap(_softCurrencyAmount);
  for (auto& b : _buttons) map.Remap(b);
}

}  // namespace Game::Menus
