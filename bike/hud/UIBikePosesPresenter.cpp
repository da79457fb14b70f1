/*
 * Turns a press, a pass over a button and a release into one pose change on the ridden bike.
 * OnPressed opens the selection and clears the old pose, the buttons report through Choose while
 * the selection is open, and OnReleased applies what was chosen. Choose only records the slot and
 * swaps the icon; the rider is not touched until the release. The entity is looked up anew for
 * each action, so no pointer to it is kept in between.
 */
#include "bike/hud/UIBikePosesPresenter.h"

#include "bike/player/BikeEntity.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/seams/BikeSignals.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/signals/SceneBus.h"

namespace Game::Presenters {

namespace {
Entities::BikeEntity* RiddenEntity() { return engine::FindObjectOfType<Entities::BikeEntity>(); }
}  // namespace

// ---- wheel button

void UIBikePoseButtonPresenter::Prepare(VelkoBike::VelkoRagdoll* rider) {
  auto pose = rider ? rider->GetPoseData(PoseIndex) : nullptr;
  if (pose && PoseIcon) PoseIcon->SetSprite(pose->PoseIcon);
  GetSceneObject().SetActive(pose != nullptr);
}

void UIBikePoseButtonPresenter::OnPointerOver() {
  // Buttons can still get pointer events while the wheel shrinks away; without the Selecting test
  // such an event would store a choice that the next release would apply.
  if (!PosesPresenter || !PosesPresenter->Selecting()) return;
  PosesPresenter->Choose(PoseIndex, PoseIcon ? PoseIcon->Sprite() : std::string());
}

// ---- wheel

VelkoBike::VelkoRagdoll* UIBikePosesPresenter::Rider() const {
  auto* entity = RiddenEntity();
  // The cast gives null for a ragdoll of another type, which the callers treat like having no
  // rider.
  return entity ? dynamic_cast<VelkoBike::VelkoRagdoll*>(entity->Ragdoll) : nullptr;
}

void UIBikePosesPresenter::Start() {
  if (_started) return;
  _started = true;
  if (CurrentBikePose) _defaultSprite = CurrentBikePose->Sprite();
  for (auto& button : EquippedPoses) {
    if (!button) continue;
    button->GetSceneObject().SetActive(false);
    button->GetTransform().SetLocalScale({0, 0, 0});
    if (button->PoseIcon) button->PoseIcon->SetColor({1, 1, 1, 0});
  }
  Signals::ListenWhile<Signals::BikeInitializedSignal>(*this, [this] { HideWhenPoseless(); });
  // The entity may have announced itself before this listener existed, so the check also runs at
  // once when a ragdoll is already there.
  if (auto* entity = RiddenEntity(); entity && entity->Ragdoll) HideWhenPoseless();
}

void UIBikePosesPresenter::HideWhenPoseless() {
  auto* rider = Rider();
  bool none = !rider || rider->GetPoses().empty();
  if (auto* wheel = _wheel.Get()) wheel->SetActive(!none);
}

void UIBikePosesPresenter::OnPressed() {
  if (CurrentBikePose) CurrentBikePose->SetSprite(_defaultSprite);
  _selecting = true;
  if (auto* entity = RiddenEntity()) entity->ClearPose();
  VelkoBike::VelkoRagdoll* rider = Rider();
  for (size_t i = 0; i < EquippedPoses.size(); ++i) {
    auto* button = EquippedPoses[i].Get();
    if (!button) continue;
    button->Prepare(rider);
    // Slot 0 starts at once and slot 3 after 3 * 0.05 = 0.15 s.
    float delay = static_cast<float>(i) * kStagger;
    engine::Tweens::Kill(button->GetTransform());
    engine::Tweens::Scale(button->GetTransform(), 1.f, kGrow).SetDelay(delay);
    if (auto* icon = button->PoseIcon.Get()) {
      engine::Tweens::Kill(*icon);
      engine::Tweens::Fade(*icon, 1, kFade).SetDelay(delay);
    }
  }
}

void UIBikePosesPresenter::Choose(int poseIndex, const std::string& icon) {
  if (CurrentBikePose) CurrentBikePose->SetSprite(icon);
  // A later button overwrites an earlier one, so the last one passed over wins.
  _poseChosen = true;
  _chosenPose = poseIndex;
}

void UIBikePosesPresenter::OnReleased() {
  _selecting = false;
  for (size_t i = 0; i < EquippedPoses.size(); ++i) {
    auto* button = EquippedPoses[i].Get();
    if (!button) continue;
    float delay = static_cast<float>(i) * kStagger;
    if (auto* icon = button->PoseIcon.Get()) {
      engine::Tweens::Kill(*icon);
      engine::Tweens::Fade(*icon, 0, kFade).SetDelay(delay);
    }
    engine::Tweens::Kill(button->GetTransform());
    engine::Ref<UIBikePoseButtonPresenter> ref = button;
    engine::Tweens::Scale(button->GetTransform(), 0.f, kShrink).SetDelay(delay).OnComplete([ref] {
      if (ref) ref->GetSceneObject().SetActive(true);
    });
  }
  // The flag is used up here, so a later press and release without a pick leaves the rider with
  // the pose cleared.
  if (_poseChosen) {
    _poseChosen = false;
    if (auto* entity = RiddenEntity()) entity->SetPose(_chosenPose);
  }
}

}  // namespace Game::Presenters
