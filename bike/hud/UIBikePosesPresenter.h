// The pose wheel of the riding HUD. Holding the pose button clears the rider's pose and
// opens the wheel: one button per pose slot of the ridden bike, each fading and growing
// in a little after the one before. Passing over a wheel button (or lifting on it) picks
// its pose and shows its icon on the pose button; releasing the pose button closes the
// wheel and starts the picked pose. Empty slots stay inactive; a rider without poses
// has no wheel.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}
namespace VelkoBike {
class VelkoRagdoll;
}

namespace Game::Presenters {

class UIBikePosesPresenter;

class UIBikePoseButtonPresenter : public engine::Component,
                                  public engine::IPointerEnterHandler,
                                  public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::Image> PoseIcon;
  int PoseIndex = 0;  // the rider's pose slot
  engine::Ref<UIBikePosesPresenter> PosesPresenter;

  // Icon from the slot's pose; active only when the slot holds one.
  void Prepare(VelkoBike::VelkoRagdoll* rider);
  void OnPointerOver();
  void OnPointerEnter(engine::PointerEventData&) override { OnPointerOver(); }
  void OnPointerUp(engine::PointerEventData&) override { OnPointerOver(); }
};

class UIBikePosesPresenter : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  static constexpr float kFade = 0.1f, kGrow = 0.1f, kShrink = 0.15f, kStagger = 0.05f;
  engine::Ref<engine::Image> CurrentBikePose;  // the pose button's image
  std::vector<engine::Ref<UIBikePoseButtonPresenter>> EquippedPoses;
  engine::Ref<engine::SceneObject> _wheel;  // hidden when the rider has no poses

  void Start() override;
  void OnPressed();
  void OnReleased();
  void OnPointerDown(engine::PointerEventData&) override { OnPressed(); }
  void OnPointerUp(engine::PointerEventData&) override { OnReleased(); }
  // A wheel button was picked.
  void Choose(int poseIndex, const std::string& icon);

  bool Selecting() const { return _selecting; }
  bool PoseChosen() const { return _poseChosen; }
  int ChosenPose() const { return _chosenPose; }

 private:
  VelkoBike::VelkoRagdoll* Rider() const;
  void HideWhenPoseless();

  std::string _defaultSprite;
  bool _selecting = false;
  bool _poseChosen = false;
  int _chosenPose = 0;
  bool _started = false;
};

}  // namespace Game::Presenters
