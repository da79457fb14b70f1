// The workshop's rider-pose panels: the bike's trick poses by unlock level, the chosen
// one struck by a display model in place of the bike, the bike's level and XP, and the
// three pose slots of the bike (EquippedPoses, -1 = empty). Poses are not bought: a
// pose is available once the bike's level reaches its unlock level. Every slot change
// is saved at once; a pose sits in at most one slot.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"
#include "bike/rider/VelkoPose.h"
#include "menus/customization/GenericPartButton.h"
#include "menus/customization/UIPanel.h"

namespace Code::Customization {
class CustomizationController;
}

namespace Code::Poses {

using Game::Scriptables::Poses::VelkoPose;
class UIPosesPanel;
class UIPosesEquipPanel;

class UIPoseButton : public Code::Customization::GenericPartButton {
 public:
  engine::Ref<engine::SceneObject> Unlocked, Equipped, LockedPanel;
  engine::Ref<engine::Text> UnlockedLevel;
  bool LockedState = false;
  std::string SelectableSfx = "UI/Click", NotSelectableSfx = "UI/Error";

  void Initialize(const Code::MainMenu::SavedBike& bike, std::shared_ptr<VelkoPose> pose, UIPosesPanel& panel);
  void SelectPose();
  const std::shared_ptr<VelkoPose>& Pose() const { return _pose; }

 private:
  engine::Ref<UIPosesPanel> _panel;
  std::shared_ptr<VelkoPose> _pose;
};

class UIPosesEquipButton : public engine::Component {
 public:
  int Index = 0;
  engine::Ref<engine::Text> PoseIndex;  // "Equipar"
  engine::Ref<engine::Image> PoseIcon;
  engine::Color NormalColor{0.22f, 0.25f, 0.32f, 1}, SelectedColor{0.96f, 0.62f, 0.1f, 1};
  engine::Ref<engine::Button> _button;

  static constexpr const char* kEquip = "Equipar";

  void Start() override;
  // Shows pose in the slot (null: empty) and binds the click, replacing any earlier one.
  void Initialize(std::shared_ptr<VelkoPose> pose, UIPosesEquipPanel& panel);
  void ToggleEquippedPose();
  void Set();
  void Unset();
  const std::shared_ptr<VelkoPose>& SetPose() const { return _currentSetPose; }

 private:
  void ShowPose(const std::shared_ptr<VelkoPose>& pose);
  engine::Ref<UIPosesEquipPanel> _panel;
  std::shared_ptr<VelkoPose> _currentSetPose;
  engine::Ref<engine::Image> _image;
};

class UIPosesEquipPanel : public engine::Component {
 public:
  std::vector<engine::Ref<UIPosesEquipButton>> Buttons;  // slot order
  engine::Ref<UIPosesPanel> PosesPanel;

  void Initialize(Code::MainMenu::SavedBike* savedBike, const Game::Scriptables::BikeData* bikeData,
                  UIPosesPanel& panel);
  void SetPose(int slot);
  void UnsetPose(int slot);
};

class UIPosesPanel : public Code::Customization::UIPanel {
 public:
  engine::Prefab PoseButtonTemplate;  // holds a UIPoseButton
  engine::Ref<UIPosesEquipPanel> PosesEquipPanel;
  engine::Ref<engine::Text> EquippedPoseName, UnlockLevel;
  engine::Ref<engine::SceneObject> Unlock;
  engine::Ref<engine::Text> BikeLevel, BikeXpToNextLevel;
  engine::Ref<engine::Image> BikeXpFillImage;
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _bikeCatalogue;  // null: the permanent one

  void Select() override;
  void Deselect() override;
  void Back() override { Deselect(); }
  void InstantiatePose(std::shared_ptr<VelkoPose> pose, bool locked);

  // The position of SelectedPose among the bike's poses (0 when it is not there).
  int SelectedPoseIndex() const;
  Code::MainMenu::SavedBike* SelectedBike() const;
  bool CurrentLocked() const { return _currentLocked; }
  std::shared_ptr<VelkoPose> SelectedPose;
  // The bike's pose at a slot value, or null (empty or out of range).
  std::shared_ptr<VelkoPose> PoseAt(int value) const;
  engine::SceneObject* DisplayModel() const { return _instantiatedPose.Get(); }
  const std::vector<std::shared_ptr<VelkoPose>>& Poses() const { return _poses; }

 private:
  engine::Ref<Code::Customization::CustomizationController> _controller;
  int _savedBike = -1;  // position in OwnedBikes
  const Game::Scriptables::BikeData* _bikeData = nullptr;
  bool _currentLocked = false;
  engine::Ref<engine::SceneObject> _instantiatedPose;
  std::vector<std::shared_ptr<VelkoPose>> _poses;  // _bikeData's AvailablePoses, loaded
};

}  // namespace Code::Poses
