// The workshop's list panels: the parts of one category (with a remove entry last),
// the paint zones of the bike, and the swatches offered for one zone. Their entries
// are made from templates (prefabs) under ContentParent.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "bike/customization/BikePart.h"
#include "menus/customization/ColorSwatchConfig.h"
#include "menus/customization/GenericPartButton.h"
#include "menus/customization/UIPanel.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::Customization {

class CustomizationController;
class CustomizationUIController;

class UIPartEditPanel : public UIPanel {
 public:
  engine::Prefab _partButtonTemplate;  // holds a GenericPartButton
  std::vector<engine::Ref<GenericPartButton>> _spawnedButtons;
  BikePart _part = BikePart::None;

  void Setup(BikePart part, const std::string& title);
  void SetupEditPanel();
  void Refresh();
  void SelectedRemovable();
  void ReturnToHomeMenu();
  void Back() override { ReturnToHomeMenu(); }

 private:
  GenericPartButton* MakeButton();
};

class UIPartColorChooserPanel : public UIPanel {
 public:
  engine::Prefab _partSelectionButtonTemplate;  // holds a GenericPaintButton
  std::vector<engine::Ref<engine::SceneObject>> _spawnedButtons;

  void Select() override;
  void ReturnToMainMenu();
  void Back() override { ReturnToMainMenu(); }
  void DestroyButtons();
};

class UIColorSwatchesPanel : public UIPanel {
 public:
  engine::Prefab _colorSwatchTemplate;  // holds a GenericPaintButton
  std::shared_ptr<const ColorSwatchConfig> _config;  // null: the config asset
  std::vector<engine::Ref<engine::SceneObject>> _spawnedButtons;
  int PaintableZone = -1;  // the zone being painted (its position among the model's zones)

  void Select() override;
  void OnColorSwatchClick(GenericPaintButton& button, int index, const BuyablePaintColor& swatch);
  bool GetPartCanBeUsed(int index) const;
  void ReturnToHomeMenu();
  void Back() override { ReturnToHomeMenu(); }
  const std::vector<BuyablePaintColor>& Swatches() const;

 private:
  void DestroyButtons();
};

class UIWrenchPartChooserPanel : public UIPanel {};

CustomizationController* FindCustomizationController();
CustomizationUIController* FindCustomizationUI();

}  // namespace Code::Customization
