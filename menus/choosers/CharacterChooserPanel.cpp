/*
 * Builds the rider buttons from the catalogue and the player's record, and handles choosing,
 * buying and equipping. A click on a button comes back to the panel, which keeps the choice in
 * _selected; the action buttons, Buy and Select all work from that id. Buying changes the record,
 * saves it and ends in Select, which stores the id and leaves the scene. Without the save service
 * Start stops early, so there are no rider buttons and no console commands.
 */
#include "menus/choosers/CharacterChooserPanel.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Devices.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/services/RarityColors.h"
#include "menus/choosers/EquipmentPanel.h"
#include "menus/choosers/Purchase.h"
#include "menus/store/InAppController.h"

namespace Game::Menus {

using engine::SettingsStore;
using taConsole::ConsoleLog;

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A record without a list counts as owning nobody. The empty list is static because a reference to
// it is returned.
const std::vector<std::string>& OwnedCharacters(const Code::MainMenu::LocalData& record) {
  static const std::vector<std::string> none;
  return record.OwnedCharacters ? *record.OwnedCharacters : none;
}

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void OpenStoreOnTab(int tab) { Code::InAppPurchase::LinkToInAppStore::GoToAppStore(tab); }

// ---- CharacterChooserButton ----

void CharacterChooserButton::Initialize(const Plugins::VelkoBike::Riders::RiderData& data, bool owned,
                                        RiderSpawner* spawner, CharacterChooserPanel* panel,
                                        const std::string& selected) {
  _spawner = spawner;
  _characterChooserPanel = panel;
  _riderData = data;
  if (_icon) _icon->SetSprite(data.Icon);
  if (_name) _name->SetText(data.Name);
  _riderId = data.Id;
  _selectedColor = Code::RarityColors::GetColor(data.Rarity);
  if (_button) {
    // Clears earlier listeners, so initializing a button again does not make one click act twice.
    _button->OnClick.RemoveAllListeners();
    const bool toStore = data.IsNewCharacter && !owned;
    // Holds a Ref and not a bare this, so a click that arrives after the button is gone does
    // nothing.
    _button->OnClick.AddListener([self = engine::Ref<CharacterChooserButton>(this), toStore] {
      if (!self) return;
      if (toStore)
        self->NewCharacterOnClick();
      else
        self->OnClick();
    });
  }
  ShowPrice(_riderData.Price, owned);
  UpdateButton(selected);
}

// Relies on _riderData and _riderId from the full Initialize, so that one must have run before.
// The click listener stays as it was.
void CharacterChooserButton::Initialize(const std::vector<std::string>& ownedCharacters) {
  ShowPrice(_riderData.Price, Contains(ownedCharacters, _riderId));
}

void CharacterChooserButton::UpdateButton(const std::string& selected) { ShowSelected(_riderId == selected); }

void CharacterChooserButton::OnClick() {
  if (_spawner) _spawner->UpdateModel(_riderId);
  if (!_characterChooserPanel) return;
  // The order matters: SelectCharacter stores the new id, and UpdateButtons then compares the
  // buttons with it to move the highlight.
  _characterChooserPanel->SelectCharacter(_riderId);
  _characterChooserPanel->UpdateButtons();
  _characterChooserPanel->UpdateName(_riderData.Name);
}

void CharacterChooserButton::NewCharacterOnClick() { OpenStoreOnTab(1); }

void CharacterChooserButton::RemapReferences(const engine::CloneMap& map) {
  ShopItemButton::RemapReferences(map);
  map.Remap(_name);
  map.Remap(_spawner);
  map.Remap(_characterChooserPanel);
}

// ---- CharacterChooserPanel ----

void CharacterChooserPanel::Awake() {
  if (!_catalogue) _catalogue = Plugins::VelkoBike::Riders::RiderCatalogue::Load();
}

void CharacterChooserPanel::Start() {
  ConsoleLog::Log("[Character Chooser] Loading Characters...");
  _selected = StoredRiderId();
  ConsoleLog::Log("[Character Chooser] Selected is " + _selected);
  _service = Game::Services::SaveService();
  if (!_service) return;
  ConsoleLog::Log("Player owns " + std::to_string(OwnedCharacters(_service->Data).size()) + " characters.");
  // Old buttons are removed from the scene and from _buttons together, so the list holds just the
  // copies made below.
  if (_parent) DestroyChildren(*_parent);
  _buttons.clear();
  if (_catalogue && _buttonTemplate && _parent)
    for (const auto& rider : _catalogue->Riders) {
      auto& o = engine::Instantiate(_buttonTemplate->GetSceneObject(), &_parent->GetTransform());
      o.SetName("Rider " + rider.Id);
      o.SetActive(true);
      auto* button = o.GetComponent<CharacterChooserButton>();
      button->Initialize(rider, Contains(OwnedCharacters(_service->Data), rider.Id), _riderSpawner.Get(), this,
                         _selected);
      _buttons.emplace_back(button);
      // The name label is filled from the stored rider; if that id is not in the catalogue, the
      // label keeps its text.
      if (rider.Id == _selected) UpdateName(rider.Name);
    }
  // The action buttons stay hidden until SelectCharacter runs, even though a stored rider is
  // already highlighted.
  SetActive(_buy, false);
  SetActive(_select, false);
  SetActive(_noCash, false);
  SetActive(_equip, false);
  ReloadPlayerCurrency();
  // Scripted runs reach the helmets the way the buttons do.
  if (auto* console = taConsole::TaConsole::Instance()) {
    console->SubscribeMethod("showHelmets", *this, [this] {
      // Selects the current rider first, which leaves the action buttons as a click on that rider
      // would.
      SelectCharacter(_selected);
      OpenEquipPanel();
    });
    console->SubscribeMethod<int>("tryHelmet", *this, [this](int id) {
      // The conditional yields a copy of the button list, or an empty list without a panel, so the
      // loop does not depend on what OnClick does to the original. The first match ends the
      // search.
      for (auto& b : _equipmentPanel ? _equipmentPanel->_buttons : std::vector<engine::Ref<EquipmentButton>>{})
        if (b && b->Data().EquipmentId == id) return b->OnClick();
      ConsoleLog::Log("[Character Chooser] No helmet " + std::to_string(id) + " on the list", ConsoleLog::LogType::Warning);
    });
  }
}

void CharacterChooserPanel::Update() {
  auto* keyboard = engine::Keyboard::Current();
  if (!keyboard || !keyboard->WasReleasedThisFrame(engine::Key::Escape)) return;
  // The helmets lie over this scene, so Escape closes them first and a second press is needed to
  // leave.
  if (_equipmentPanel && _equipmentPanel->GetSceneObject().ActiveSelf())
    CloseEquipPanel();
  else
    ReturnToMenu();
}

// Hides the action buttons, then shows at most one of select, buy and no-cash: select for an owned
// rider, otherwise one of the other two by the price. A rider missing from the catalogue gets none
// of them.
void CharacterChooserPanel::SelectCharacter(const std::string& riderId) {
  _selected = riderId;
  SetActive(_buy, false);
  SetActive(_select, false);
  SetActive(_noCash, false);
  SetActive(_equip, true);  // helmets can be tried on any rider
  if (!_service) return;
  if (Contains(OwnedCharacters(_service->Data), riderId)) return SetActive(_select, true);
  const auto* rider = _catalogue ? _catalogue->Find(riderId) : nullptr;
  if (!rider) return;
  SetActive(CanAfford(_service->Data, rider->Price) ? _buy : _noCash, true);
}

void CharacterChooserPanel::UpdateButtons() {
  for (auto& b : _buttons)
    if (b) b->UpdateButton(_selected);
}

void CharacterChooserPanel::UpdateName(const std::string& name) {
  if (_characterName) _characterName->SetText(name);
}

void CharacterChooserPanel::Buy() {
  if (!_service || !_catalogue) return;
  auto& record = _service->Data;
  const auto* rider = _catalogue->Find(_selected);
  // An owned rider is turned away before Pay, so a repeated call neither charges again nor adds
  // the id twice.
  if (!rider || Contains(OwnedCharacters(record), _selected)) return;
  if (!Pay(record, rider->Price)) {
    ConsoleLog::Log("[Character Chooser] Not enough currency for " + _selected, ConsoleLog::LogType::Warning);
    return;
  }
  // The list is optional in the record and has to exist before the first purchase can be added.
  if (!record.OwnedCharacters) record.OwnedCharacters.emplace();
  record.OwnedCharacters->push_back(_selected);
  // Saved once the payment and the new rider are both in the record, and before Select leaves the
  // scene.
  _service->Save();
  SetActive(_buy, false);
  SetActive(_noCash, false);
  SetActive(_select, true);
  // Refreshes the price display on the buttons, since ownership has changed.
  for (auto& b : _buttons)
    if (b) b->Initialize(*record.OwnedCharacters);
  ReloadPlayerCurrency();
  Select();
}

// Does not look at ownership itself: SelectCharacter shows the select button for owned riders, and
// Buy calls this after adding the rider. The id is written to the settings before the scene
// changes.
void CharacterChooserPanel::Select() {
  SettingsStore::SetString(kRiderIdKey, _selected);
  SettingsStore::Save();
  Code::Housing::LoadPlayerHouse::LoadHouseScene();
}

void CharacterChooserPanel::OpenEquipPanel() {
  SetActive(_mainPanel, false);
  if (_equipmentPanel) _equipmentPanel->Show();
}

void CharacterChooserPanel::CloseEquipPanel() {
  SetActive(_mainPanel, true);
  if (_equipmentPanel) _equipmentPanel->Hide();
}

// Leaves without storing _selected, so a rider that was merely previewed is dropped.
void CharacterChooserPanel::ReturnToMenu() { Code::Housing::LoadPlayerHouse::LoadHouseScene(); }

// The labels do not follow the record by themselves, so this has to be called after a change of
// currency, as Buy does.
void CharacterChooserPanel::ReloadPlayerCurrency() {
  if (!_service) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_service->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_service->Data.SoftCurrency));
}

void CharacterChooserPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_riderSpawner);
  map.Remap(_mainPanel);
  map.Remap(_equipmentPanel);
  map.Remap(_buttonTemplate);
  map.Remap(_parent);
  map.Remap(_characterName);
  map.Remap(_buy);
  map.Remap(_select);
  map.Remap(_noCash);
  map.Remap(_equip);
  map.Remap(_hardCurrencyAmount);
  map.Remap(_softCurrencyAmount);
  // The buttons made in Start are remapped too, so that a copied panel refers to its own copies.
  // _service and _catalogue are not scene references and stay as they are.
  for (auto& b : _buttons) map.Remap(b);
  map.Remap(Rider);
}

}  // namespace Game::Menus
