/*
 * Builds the rider model shown in the chooser and puts helmets on it. Start loads the equipment
 * catalogue and passes the stored rider id to UpdateModel, which replaces the current model,
 * freezes the new one, mounts its saved helmet and publishes it in Spawned. MountHelmet works on
 * whichever model it is given and does not touch the save record, so it also serves for trying a
 * helmet on.
 */
#include "menus/choosers/RiderSpawner.h"

#include <vector>

#include "bike/rider/Helmets.h"
#include "bike/rider/VelkoRagdoll.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ik/Animator.h"
#include "engine/ik/BipedIK.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Menus {

using taConsole::ConsoleLog;

std::string StoredRiderId() { return engine::SettingsStore::GetString(kRiderIdKey, kDefaultRiderId); }

void DestroyChildren(engine::SceneObject& o) {
  std::vector<engine::SceneObject*> children;
  for (const auto& child : o.Children()) children.push_back(child.get());
  for (auto* child : children) engine::Destroy(*child);
}

void MountHelmet(engine::SceneObject& riderModel, const Game::Scriptables::EquipmentData* equipment) {
  auto* pivot = riderModel.GetComponentInChildren<Game::Entities::HelmetPivot>(true);
  if (!pivot) return;
  // The old helmet goes before the new one is looked up, so an unknown model name leaves the pivot
  // empty.
  DestroyChildren(pivot->GetSceneObject());
  if (!equipment || equipment->EquipmentModel.empty()) return;
  const engine::Prefab* model = engine::Prefabs::Find(equipment->EquipmentModel);
  if (!model) {
    ConsoleLog::Log("[Rider Spawner] No helmet model '" + equipment->EquipmentModel + "'",
                    ConsoleLog::LogType::Warning);
    return;
  }
  auto& helmet = engine::Instantiate(*model, &pivot->GetTransform());
  helmet.GetTransform().SetLocalPosition(engine::Vec3::Zero());
  helmet.GetTransform().SetLocalRotation(engine::Quat::Identity());
  // Hair and caps hide under a helmet: they check when enabled.
  for (auto* hide : riderModel.GetComponentsInChildren<Game::Entities::HideWhenUsingHelmets>(true)) hide->Refresh();
}

void RiderSpawner::Awake() {
  if (!_catalogue) _catalogue = Plugins::VelkoBike::Riders::RiderCatalogue::Load();
}

void RiderSpawner::Start() {
  // Loaded before UpdateModel, which mounts no saved helmet while this is unset.
  _equipmentCatalogue = Game::Scriptables::EquipmentCatalogue::Load();
  UpdateModel(StoredRiderId());
}

engine::SceneObject* RiderSpawner::UpdateModel(const std::string& id) {
  if (!_riderParent) return nullptr;
  if (_riderParent->GetTransform().ChildCount() > 0)
    engine::Destroy(_riderParent->GetTransform().GetChild(0).GetSceneObject());
  // Cleared here so that the failure return below does not leave Spawned on the previous model.
  Spawned = nullptr;
  const Plugins::VelkoBike::Riders::RiderData* rider = _catalogue ? _catalogue->Find(id) : nullptr;
  if (!rider) {
    ConsoleLog::Log("[Rider Spawner] No rider '" + id + "': showing " + kDefaultRiderId, ConsoleLog::LogType::Warning);
    rider = _catalogue ? _catalogue->Find(kDefaultRiderId) : nullptr;
  }
  // The fallback above covers an unknown id only: a known rider whose Template has no prefab shows
  // nothing, and the result is null.
  const engine::Prefab* prefab = rider ? engine::Prefabs::Find(rider->Template) : nullptr;
  if (!prefab) {
    ConsoleLog::Log("[Rider Spawner] No rider model to show for '" + id + "'", ConsoleLog::LogType::Error);
    return nullptr;
  }
  auto& model = engine::Instantiate(*prefab, &_riderParent->GetTransform());
  model.GetTransform().SetLocalPosition(engine::Vec3::Zero());
  model.GetTransform().SetLocalRotation(engine::Quat::Identity());
  // A statue of the rider: nothing falls, nothing pushes, no posing.
  for (auto* body : model.GetComponentsInChildren<engine::RigidBody>(true)) body->SetIsKinematic(true);
  for (auto* collider : model.GetComponentsInChildren<engine::Collider>(true)) collider->SetIsTrigger(true);
  if (auto* ragdoll = model.GetComponentInChildren<VelkoBike::VelkoRagdoll>(true)) ragdoll->SetEnabled(false);
  if (auto* ik = model.GetComponentInChildren<engine::FullBodyBipedIK>(true)) ik->SetEnabled(false);
  if (auto* animator = model.GetComponentInChildren<engine::Animator>(true)) animator->SetBool(_animationName, true);
  // The helmet this rider wears in the save record.
  if (auto* save = Game::Services::SaveService(); save && save->Data.Riders)
    for (const auto& saved : *save->Data.Riders)
      if (saved.RiderId && *saved.RiderId == rider->Id) {
        // The match is on rider->Id, not id, so after a fallback the default rider gets its own
        // helmet. For a rider with no saved entry this is not reached, and the pivot stays as the
        // prefab made it.
        MountHelmet(model, _equipmentCatalogue ? _equipmentCatalogue->Find(saved.Helmet) : nullptr);
        break;
      }
  Spawned = &model;
  return &model;
}

}  // namespace Game::Menus
