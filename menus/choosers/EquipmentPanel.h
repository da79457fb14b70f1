// The helmets over the rider chooser's preview: one button per helmet of the equipment
// catalogue (a "hide if not bought" helmet only once owned). Clicking one tries it on
// the preview; an owned helmet can be equipped, an affordable one bought (and equipped
// at once). Equipping gives the helmet to the rider the player rides (the stored
// "riderId"), whichever rider is on show, and saves; the panel stays open. A drag over
// the preview spins it: the horizontal drag turns it by up to 3 degrees a frame, slowing
// to a stop in 0.3 s while the finger holds still, and stopping when it lets go.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bike/player/OnScreenControls.h"
#include "bike/rider/EquipmentCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/choosers/RiderSpawner.h"
#include "menus/choosers/ShopItemButton.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Game::Menus {

class EquipmentPanel;

class EquipmentButton : public engine::Cloneable<EquipmentButton, ShopItemButton> {
 public:
  engine::Color _selectedColor{1, 1, 1, 1};
  engine::Color _unselectedColor{1, 1, 1, 1};
  bool _isIAPItem = false;
  bool _owned = false;
  Game::Scriptables::EquipmentData _data;
  engine::Ref<EquipmentPanel> _panel;

  void Setup(const Game::Scriptables::EquipmentData& data, bool owned, EquipmentPanel* panel);
  void OnClick();
  void NewEquipmentOnClick();
  void UpdateButton(int selectedId);
  const Game::Scriptables::EquipmentData& Data() const { return _data; }
  void RemapReferences(const engine::CloneMap& map) override;
};

class EquipmentPanel : public engine::Cloneable<EquipmentPanel> {
 public:
  static constexpr float kAimScale = 3;     // degrees a frame at full deflection
  static constexpr float kAimSlowdown = 10;  // per second while the finger holds still

  engine::Ref<engine::SceneObject> _contentParent;
  engine::Ref<EquipmentButton> _equipmentButtonTemplate;  // kept inactive outside _contentParent
  std::shared_ptr<const Game::Scriptables::EquipmentCatalogue> _equipmentCatalogue;  // loaded at wake when unset
  engine::Ref<RiderSpawner> _spawner;
  engine::Ref<Game::Presenters::UIJoystickArea> _joystickAimArea;
  engine::Ref<engine::SceneObject> _buy, _select, _noCash;
  engine::Ref<engine::Text> _hardCurrencyAmount, _softCurrencyAmount;
  Game::Services::CloudSavingService* _service = nullptr;
  std::vector<engine::Ref<EquipmentButton>> _buttons;
  std::optional<Game::Scriptables::EquipmentData> _selectedEquipment;
  float _horizontalAim = 0;
  float _verticalAim = 0;

  void Show();
  void Hide();
  void ResetButtons(const std::vector<int32_t>& ownedEquipment);
  void UpdateCharacter(const Game::Scriptables::EquipmentData& data, bool owned);
  // Restarts the preview (off, 16 ms, on) so it idles afresh with its new helmet.
  void UpdateRider();
  void Buy();
  void Select();
  void ReloadPlayerCurrency();
  void OnJoystickAimMoved();
  void OnJoystickAimUp();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine RestartPreview();
  bool Owns(int32_t id) const;
};

}  // namespace Game::Menus
