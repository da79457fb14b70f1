/*
 * Shows the poses of the selected bike and lets the player put them in its slots. Select finds the
 * bike in the save record, loads its poses and builds the list; a click there goes to
 * InstantiatePose, which sets SelectedPose and the locked flag that the slot buttons read. A slot
 * click passes through UIPosesEquipPanel into the record, which is then saved. Slots hold
 * positions in _poses, so that list must be filled before the slots are drawn. Deselect removes
 * the display model and shows the bike again.
 */
#include "menus/poses/UIPosesPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "menus/customization/CustomizationController.h"
#include "menus/customization/CustomizationPanels.h"
#include "menus/customization/CustomizationUIController.h"

namespace Code::Poses {

namespace {

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Brings the list to exactly three entries: a missing one is created, a short one is filled up
// with -1 and a longer one is cut.
std::vector<int32_t>& Slots(Code::MainMenu::SavedBike& bike) {
  if (!bike.EquippedPoses) bike.EquippedPoses.emplace();
  bike.EquippedPoses->resize(3, -1);
  return *bike.EquippedPoses;
}

void SaveRecord() {
  if (auto* save = Game::Services::SaveService()) save->Save();
}

}  // namespace

// ---- one pose of the list

void UIPoseButton::Initialize(const Code::MainMenu::SavedBike& bike, std::shared_ptr<VelkoPose> pose,
                              UIPosesPanel& panel) {
  _panel = &panel;
  _pose = std::move(pose);
  // Reaching the level is enough: for unlock level 5, a bike of level 4 is locked out and one of
  // level 5 is not.
  LockedState = bike.CurrentBikeLevel < _pose->UnlockLevel;
  if (LockedState && UnlockedLevel) UnlockedLevel->SetText("Level " + std::to_string(_pose->UnlockLevel));
  Show(Unlocked, !LockedState);
  Show(Equipped, false);
  Show(LockedPanel, LockedState);
  if (_sprite) _sprite->SetSprite(_pose->PoseIcon);
  SetCallback([self = engine::Ref<UIPoseButton>(this)] {
    if (self) self->SelectPose();
  });
}

void UIPoseButton::SelectPose() {
  Game::Audio::SfxTrigger sfx;
  sfx.SetPathAndTriggerUiSfx(LockedState ? NotSelectableSfx : SelectableSfx);
  // A locked pose is still previewed; the flag passed along is what later stops the slots from
  // taking it.
  if (_panel && _pose) _panel->InstantiatePose(_pose, LockedState);
}

// ---- one slot

void UIPosesEquipButton::Start() {
  if (PoseIndex && !_currentSetPose) PoseIndex->SetText(kEquip);
}

// Changes only what the slot shows and remembers; writing the record is left to the equip panel.
// Icon and text take turns, so an empty slot shows just the text.
void UIPosesEquipButton::ShowPose(const std::shared_ptr<VelkoPose>& pose) {
  if (!_image) _image = GetSceneObject().GetComponent<engine::Image>();
  _currentSetPose = pose;
  if (PoseIcon) {
    if (pose) PoseIcon->SetSprite(pose->PoseIcon);
    PoseIcon->GetSceneObject().SetActive(pose != nullptr);
  }
  if (PoseIndex) {
    PoseIndex->SetText(kEquip);
    PoseIndex->GetSceneObject().SetActive(pose == nullptr);
  }
  if (_image) _image->SetColor(pose ? SelectedColor : NormalColor);
}

void UIPosesEquipButton::Initialize(std::shared_ptr<VelkoPose> pose, UIPosesEquipPanel& panel) {
  _panel = &panel;
  if (_button) {
    _button->OnClick.RemoveAllListeners();
    _button->OnClick.AddListener([self = engine::Ref<UIPosesEquipButton>(this)] {
      if (self) self->ToggleEquippedPose();
    });
  }
  ShowPose(pose);
}

void UIPosesEquipButton::ToggleEquippedPose() {
  auto* panel = _panel ? _panel->PosesPanel.Get() : nullptr;
  if (!panel || panel->CurrentLocked() || !panel->SelectedPose) return;
  if (_currentSetPose == panel->SelectedPose)
    Unset();
  else
    Set();
}

void UIPosesEquipButton::Set() {
  auto* panel = _panel ? _panel->PosesPanel.Get() : nullptr;
  if (!panel || panel->CurrentLocked() || !panel->SelectedPose) return;
  ShowPose(panel->SelectedPose);
  _panel->SetPose(Index);
}

// Has no lock or selection test, unlike Set, so the equip panel can clear a duplicate with it.
void UIPosesEquipButton::Unset() {
  ShowPose(nullptr);
  if (_panel) _panel->UnsetPose(Index);
}

// ---- the three slots

void UIPosesEquipPanel::Initialize(Code::MainMenu::SavedBike* savedBike, const Game::Scriptables::BikeData*,
                                   UIPosesPanel& panel) {
  PosesPanel = &panel;
  if (!savedBike) return;
  auto& slots = Slots(*savedBike);
  for (size_t i = 0; i < Buttons.size() && i < slots.size(); ++i)
    if (auto* button = Buttons[i].Get()) {
      button->Index = static_cast<int>(i);
      // An out-of-range value also shows as empty, but the record keeps it until the slot is
      // changed.
      button->Initialize(slots[i] == -1 ? nullptr : panel.PoseAt(slots[i]), *this);
    }
}

void UIPosesEquipPanel::SetPose(int slot) {
  auto* panel = PosesPanel.Get();
  auto* bike = panel ? panel->SelectedBike() : nullptr;
  if (!bike || panel->CurrentLocked() || !panel->SelectedPose) return;
  auto& slots = Slots(*bike);
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  // The new slot is written first, then the other slots are cleared of the same pose. Moving pose
  // 2 from slot 0 to slot 1 takes [2, -1, -1] through [2, 2, -1] to [-1, 2, -1]; each Unset saves
  // again.
  slots[static_cast<size_t>(slot)] = panel->SelectedPoseIndex();
  SaveRecord();
  for (auto& b : Buttons)
    if (b && b->Index != slot && b->SetPose() == panel->SelectedPose) b->Unset();
}

void UIPosesEquipPanel::UnsetPose(int slot) {
  auto* panel = PosesPanel.Get();
  auto* bike = panel ? panel->SelectedBike() : nullptr;
  if (!bike) return;
  auto& slots = Slots(*bike);
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  slots[static_cast<size_t>(slot)] = -1;
  SaveRecord();
}

// ---- the panel

Code::MainMenu::SavedBike* UIPosesPanel::SelectedBike() const {
  // Found anew by position at each call, since a stored pointer into OwnedBikes would dangle if
  // the vector reallocated.
  auto* save = Game::Services::SaveService();
  if (!save || !save->Data.OwnedBikes || _savedBike < 0 || _savedBike >= static_cast<int>(save->Data.OwnedBikes->size()))
    return nullptr;
  return &(*save->Data.OwnedBikes)[static_cast<size_t>(_savedBike)];
}

std::shared_ptr<VelkoPose> UIPosesPanel::PoseAt(int value) const {
  if (value < 0 || value >= static_cast<int>(_poses.size())) return nullptr;
  return _poses[static_cast<size_t>(value)];
}

int UIPosesPanel::SelectedPoseIndex() const {
  // Compares shared pointers, not contents: SelectedPose has to be one of the very objects in
  // _poses to be found.
  auto it = std::find(_poses.begin(), _poses.end(), SelectedPose);
  return it == _poses.end() || !SelectedPose ? 0 : static_cast<int>(it - _poses.begin());
}

void UIPosesPanel::Select() {
  UIPanel::Select();
  _controller = Code::Customization::FindCustomizationController();
  auto* bike = _controller ? _controller->Bike() : nullptr;
  if (bike) bike->GetSceneObject().SetActive(false);

  ClearContent();
  DestroyChildren(ContentParent.Get());

  auto* save = Game::Services::SaveService();
  // Reset first, so a bike missing from the record leaves -1 and SelectedBike returns null; no
  // list buttons are built then.
  _savedBike = -1;
  if (save && save->Data.OwnedBikes && bike)
    for (size_t i = 0; i < save->Data.OwnedBikes->size(); ++i)
      if ((*save->Data.OwnedBikes)[i].BikeId.value_or("") == bike->NameCode) {
        _savedBike = static_cast<int>(i);
        break;
      }
  const Game::Scriptables::BikeDataCatalogue* catalogue = _bikeCatalogue.get();
  if (!catalogue) {
    Game::Scriptables::BikeDataCatalogue* bound = nullptr;
    taJect::Container::TryResolvePermanent(bound);
    catalogue = bound;
  }
  if (catalogue && bike)
    if (const auto* entry = catalogue->Find(bike->NameCode)) {
      _bikeData = entry;
      _poses.clear();
      for (const auto& path : entry->AvailablePoses)
        if (auto pose = VelkoPose::Load(path)) _poses.push_back(std::move(pose));
    }

  auto* owned = SelectedBike();
  // Sorted on a copy because slot values are positions in _poses. With unlock levels 5, 1, 3 the
  // list shows 1, 3, 5, yet equipping its first pose stores 1, not 0. The stable sort keeps poses
  // of equal level in catalogue order.
  std::vector<std::shared_ptr<VelkoPose>> byLevel = _poses;
  std::stable_sort(byLevel.begin(), byLevel.end(),
                   [](const auto& a, const auto& b) { return a->UnlockLevel < b->UnlockLevel; });
  UIPoseButton* first = nullptr;
  if (owned && ContentParent && PoseButtonTemplate)
    for (auto& pose : byLevel) {
      auto& o = engine::Instantiate(PoseButtonTemplate, &ContentParent->GetTransform());
      auto* button = o.GetComponent<UIPoseButton>();
      if (!button) continue;
      button->Initialize(*owned, pose, *this);
      Content.emplace_back(&o);
      if (!first) first = button;
    }
  // Takes the same path as a click, sound included, so a pose is selected as soon as the panel
  // opens.
  if (first) first->SelectPose();
  if (PosesEquipPanel) PosesEquipPanel->Initialize(owned, _bikeData, *this);
  if (EquippedPoseName) EquippedPoseName->SetText("---");
  Show(Unlock, false);
  if (owned) {
    if (BikeLevel) BikeLevel->SetText(TwoDigits(owned->CurrentBikeLevel));
    if (BikeXpToNextLevel)
      BikeXpToNextLevel->SetText("XP\n" + std::to_string(owned->CurrentBikeXp) + "/" +
                                 std::to_string(owned->BikeXpToNextLevel));
    if (BikeXpFillImage) {
      // The casts keep the fraction: 150 of 200 XP fills 0.75. A requirement of 0 or less gives an
      // empty bar and avoids dividing by zero.
      const float fill = owned->BikeXpToNextLevel > 0
                             ? static_cast<float>(owned->CurrentBikeXp) / static_cast<float>(owned->BikeXpToNextLevel)
                             : 0.f;
      BikeXpFillImage->SetFillAmount(std::clamp(fill, 0.f, 1.f));
    }
  }
}

void UIPosesPanel::Deselect() {
  auto* controller = _controller.Get();
  if (auto* bike = controller ? controller->Bike() : nullptr) bike->GetSceneObject().SetActive(true);
  if (auto* shown = _instantiatedPose.Get()) {
    // Hidden at once because Destroy takes effect only at the end of the frame.
    shown->SetActive(false);
    engine::World::Get().Destroy(*shown);
  }
  _instantiatedPose.Reset(nullptr);
  UIPanel::Deselect();
  if (auto* ui = Code::Customization::FindCustomizationUI()) ui->ResetCamera();
  if (controller) controller->ResetModel();
  if (_parentPanel) _parentPanel->Select();
}

void UIPosesPanel::InstantiatePose(std::shared_ptr<VelkoPose> pose, bool locked) {
  if (auto* shown = _instantiatedPose.Get()) {
    shown->SetActive(false);
    engine::World::Get().Destroy(*shown);
  }
  _instantiatedPose.Reset(nullptr);
  SelectedPose = std::move(pose);
  // A null pose ends here: the old model is gone and nothing is selected, so the slots refuse
  // clicks.
  if (!SelectedPose) return;
  if (EquippedPoseName) EquippedPoseName->SetText(SelectedPose->Name);
  _currentLocked = locked;
  Show(Unlock, locked);
  if (locked && UnlockLevel) UnlockLevel->SetText(TwoDigits(SelectedPose->UnlockLevel));
  auto* controller = _controller.Get();
  auto* bike = controller ? controller->Bike() : nullptr;
  // The model goes under the bike's own parent, in place of the hidden bike. A pose with no
  // StoreTemplate shows no model but can still be equipped if unlocked.
  engine::Transform* parent = bike ? bike->GetTransform().Parent() : nullptr;
  if (!SelectedPose->StoreTemplate.empty())
    if (auto* shown = engine::Instantiate(SelectedPose->StoreTemplate, parent)) _instantiatedPose = shown;
}

}  // namespace Code::Poses
