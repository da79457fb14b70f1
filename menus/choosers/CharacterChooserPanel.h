// The rider chooser scene: one button per rider of the rider catalogue, the live
// preview, the rider's name and the buy, no-cash, select and equip buttons. Clicking a
// rider previews it; an owned rider can be selected (stored as "riderId", back to the
// hub), an affordable one bought (paid from the record, saved, then selected). Riders
// marked new are obtained in the store (tab 1). The equip button opens the helmets over
// the same preview. Escape closes the helmets, or goes back to the hub. For scripted
// runs the console gets "showHelmets" and "tryHelmet id" while the scene lives.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bike/rider/RiderCatalogue.h"
#include "engine/core/Component.h"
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
class CharacterChooserPanel;

// Opens the store scene on a tab ("iapStoreTab"); logged, and nothing more, when the
// store is not in the game.
void OpenStoreOnTab(int tab);

class CharacterChooserButton : public engine::Cloneable<CharacterChooserButton, ShopItemButton> {
 public:
  std::string _riderId;
  engine::Ref<RiderSpawner> _spawner;
  engine::Ref<CharacterChooserPanel> _characterChooserPanel;
  Plugins::VelkoBike::Riders::RiderData _riderData;
  engine::Color _selectedColor{1, 1, 1, 1};
  engine::Color _unselectedColor{1, 1, 1, 1};
  bool _isNewItem = false;
  engine::Ref<engine::Text> _name;  // the rider's name on the button (optional)

  void Initialize(const Plugins::VelkoBike::Riders::RiderData& data, bool owned, RiderSpawner* spawner,
                  CharacterChooserPanel* panel, const std::string& selected);
  // Prices again, ownership from the given ids.
  void Initialize(const std::vector<std::string>& ownedCharacters);
  void UpdateButton(const std::string& selected);
  void OnClick();
  void NewCharacterOnClick();
  const std::string& RiderId() const { return _riderId; }
  void RemapReferences(const engine::CloneMap& map) override;
};

class CharacterChooserPanel : public engine::Cloneable<CharacterChooserPanel> {
 public:
  std::shared_ptr<const Plugins::VelkoBike::Riders::RiderCatalogue> _catalogue;  // loaded at wake when unset
  engine::Ref<RiderSpawner> _riderSpawner;
  engine::Ref<engine::SceneObject> _mainPanel;
  engine::Ref<EquipmentPanel> _equipmentPanel;
  engine::Ref<CharacterChooserButton> _buttonTemplate;  // kept inactive outside _parent
  engine::Ref<engine::SceneObject> _parent;
  engine::Ref<engine::Text> _characterName;
  engine::Ref<engine::SceneObject> _buy, _select, _noCash, _equip;
  engine::Ref<engine::Text> _hardCurrencyAmount, _softCurrencyAmount;
  Game::Services::CloudSavingService* _service = nullptr;
  std::vector<engine::Ref<CharacterChooserButton>> _buttons;
  engine::Ref<engine::SceneObject> Rider;

  const std::string& Selected() const { return _selected; }

  void SelectCharacter(const std::string& riderId);
  void UpdateButtons();
  void UpdateName(const std::string& name);
  void Buy();
  void Select();
  void OpenEquipPanel();
  void CloseEquipPanel();
  void ReturnToMenu();
  void ReloadPlayerCurrency();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::string _selected;
};

}  // namespace Game::Menus
