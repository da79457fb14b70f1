/*
 * Switches between camera poses by bike part, eases the real camera towards the current one, and
 * spins the pivot while the overview is selected. SelectCamera turns poses on and off and records
 * their order in _activation; LateUpdate asks ShownCamera for the latest active one and follows
 * it. AddMomentum feeds the spin that Tick spends.
 */
#include "menus/customization/CustomizationCameraController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/injection/Container.h"
#include "bike/customization/CustomizablePart.h"

namespace Code::Customization {

void CustomizationCameraController::Awake() { taJect::Container::Bind<CustomizationCameraController>().To(this); }

void CustomizationCameraController::Start() {
  if (_pivot) _originalPivotPosition = _pivot->GetTransform().Position();
  if (_postProcessVolume) _postProcessVolume->SetActive(engine::SettingsStore::GetInt("postProcessing", 0) == 1);
  _activation.clear();
  _activation.push_back(BikePart::None);
  for (auto& [key, camera] : _cameras)
    if (camera) camera->SetActive(key == BikePart::None);
}

void CustomizationCameraController::Tick() {
  if (_selected == BikePart::None) {
    if (_pivot) _pivot->GetTransform().Rotate(engine::Vec3::Up(), _cameraMovementMomentum * kDegreesPerMomentum,
                                              engine::Space::World);
    // A momentum of 100 turns the pivot 5 degrees and drops to 90, which gives 4.5 degrees next
    // frame, and about 50 degrees in all.
    _cameraMovementMomentum -= _cameraMovementMomentum * kDecay;
  } else {
    _cameraMovementMomentum = 0;
  }
}

void CustomizationCameraController::SelectCamera(BikePart key) {
  if (_selected != BikePart::None)
    if (auto it = _cameras.find(_selected); it != _cameras.end() && it->second) it->second->SetActive(false);
  if (auto it = _cameras.find(key); it != _cameras.end() && it->second) it->second->SetActive(true);
  // Erased first so that a key stands in the list once, at its latest position.
  std::erase(_activation, key);
  _activation.push_back(key);
  _selected = key;
}

void CustomizationCameraController::UpdatePivot(CustomizablePart* part) {
  if (_selected != BikePart::Accessories || !part) return;
  auto it = _cameras.find(BikePart::Accessories);
  if (it == _cameras.end() || !it->second) return;
  engine::Vec3 target = part->GetTransform().Position();
  // The centre of the mesh bounds is preferred, since a part's origin need not lie in the middle
  // of what is seen.
  if (auto* renderer = part->GetSceneObject().GetComponentInChildren<engine::MeshRenderer>(true))
    target = renderer->WorldBounds().Center();
  auto& t = it->second->GetTransform();
  // Stops a move still running towards an earlier part, which would compete with the new one.
  engine::Tweens::Kill(t);
  engine::Tweens::Move(t, target - t.Forward(), 0.3f);
}

engine::SceneObject* CustomizationCameraController::ShownCamera() const {
  for (auto key = _activation.rbegin(); key != _activation.rend(); ++key)
    if (auto it = _cameras.find(*key); it != _cameras.end() && it->second && it->second->ActiveInHierarchy())
      return it->second.Get();
  return nullptr;
}

void CustomizationCameraController::LateUpdate() {
  auto* shown = ShownCamera();
  if (!shown || !_brain) return;
  auto& brain = _brain->GetTransform();
  const auto& pose = shown->GetTransform();
  // The first pose is taken at once, and _snap stays set until there is one to take. After that a
  // gap of 10 units shrinks to 8, then 6.4.
  const float t = _snap ? 1.f : 0.2f;
  _snap = false;
  brain.SetPosition(engine::Vec3::Lerp(brain.Position(), pose.Position(), t));
  brain.SetRotation(engine::Quat::Slerp(brain.Rotation(), pose.Rotation(), t));
}

}  // namespace Code::Customization
