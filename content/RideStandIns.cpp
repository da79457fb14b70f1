#include "content/RideStandIns.h"

#include "bike/camera/CameraParams.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/Interactables.h"
#include "bike/player/TriggerToCollider.h"
#include "bike/rider/Helmets.h"
#include "bike/vehicle/VelkoBike.h"
#include "bike/customization/ModelLoader.h"
#include "content/BikeCustomization.h"
#include "content/BikeTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace content {

void StandInRider::ResetRider(engine::SceneObject*) {
  ++Resets;
  CurrentPose = -1;
}

void StandInRider::SetPose(int poseIndex) {
  if (Poses && poseIndex >= 0 && poseIndex < static_cast<int>(Poses->size())) CurrentPose = poseIndex;
}

Game::Seams::IRider* StandInRiderMount::Setup(const std::string& riderId,
                                              const std::optional<std::vector<std::string>>& poses) {
  auto& rider = engine::SceneObject::Create("Rider", &GetTransform());
  rider.SetLayer(engine::LayerMask::NameToLayer("Rider"));
  rider.GetTransform().SetLocalPosition({0, 0.9f, -0.15f});
  auto& pivot = engine::SceneObject::Create("Helmet Pivot", &rider.GetTransform());
  pivot.GetTransform().SetLocalPosition({0, 0.65f, 0});
  auto& helmetPivot = pivot.AddComponent<Game::Entities::HelmetPivot>();
  auto& hair = engine::SceneObject::Create("Hair", &rider.GetTransform());
  hair.GetTransform().SetLocalPosition({0, 0.7f, 0});
  hair.AddComponent<Game::Entities::HideWhenUsingHelmets>()._pivot = &helmetPivot;
  auto& standIn = rider.AddComponent<StandInRider>();
  standIn.RiderId = riderId.empty() ? kFallbackRider : riderId;
  standIn.Poses = poses;
  return &standIn;
}

void StandInBikeCameraController::LateUpdate() {
  auto* bike = _bike.Get();
  if (!bike) return;
  auto& bikeTransform = bike->GetTransform();
  engine::Vec3 forward = engine::Vec3::ProjectOnPlane(bikeTransform.Forward(), engine::Vec3::Up());
  if (forward.SqrMagnitude() < 1e-6f) forward = engine::Vec3::Forward();
  forward = forward.Normalized();
  engine::Vec3 eye = bikeTransform.Position() - forward * 4.f + engine::Vec3{0, 2.f, 0};
  engine::Vec3 target = bikeTransform.Position() + forward * 3.f + engine::Vec3{0, 1.f, 0};
  GetTransform().SetPositionAndRotation(eye, engine::Quat::LookRotation(target - eye));
}

namespace {

void BuildGameplayBike(engine::SceneObject& root, const std::string& code) {
  auto t = LoadBikeTemplate(code);
  if (!t) {
    engine::Log::Error("[Bikes] No template asset for '" + code + "'; building it with default values");
    t.emplace();
    t->NameCode = code;
  }
  BuildBike(root, *t);
  auto* bike = root.GetComponent<VelkoBike::VelkoBike>();

  // The customizable model on the root, dressed from the save record at start.
  AddBikeCustomization(root, code);
  root.AddComponent<Code::Customization::ModelLoader>().SetModelObject(&root);
  auto& entity = root.AddComponent<Game::Entities::BikeEntity>();
  entity.Bike = bike;

  // What the walker looks at to get on: the bike's outline, within the 1 m at which
  // the walker is put down beside it (a view ray that starts inside meets nothing).
  auto& interact = engine::SceneObject::Create("Enter Bike Volume", &root.GetTransform());
  interact.SetLayer(engine::LayerMask::NameToLayer("Interactable"));
  auto& interactBox = interact.AddComponent<engine::BoxCollider>();
  interactBox.SetCenter({0, 0.9f, 0});
  interactBox.SetSize({0.8f, 1.8f, 1.8f});
  interactBox.SetIsTrigger(true);
  interact.AddComponent<Game::Entities::EnterBikeInteractableEntity>().Entity = &entity;

  // The crash volume: the body from the footpegs up, a little longer than the bike, so
  // it stays clear of the road until the bike falls over or meets something.
  auto& crash = engine::SceneObject::Create("Crash Trigger", &root.GetTransform());
  crash.SetLayer(engine::LayerMask::NameToLayer("Trigger"));
  auto& crashBox = crash.AddComponent<engine::BoxCollider>();
  crashBox.SetCenter({0, 0.95f, 0.1f});
  crashBox.SetSize({0.5f, 0.9f, t->BodySize.z + 0.3f});
  crashBox.SetIsTrigger(true);
  crash.AddComponent<Game::Entities::TriggerToCollider>().Bike = bike;

  auto& mount = engine::SceneObject::Create("Rider Mount", &root.GetTransform());
  mount.AddComponent<StandInRiderMount>().Bike = bike;
}

}  // namespace

void RegisterGameplayBikes() {
  for (const char* code : {"bike", "kp125t"}) {
    std::string nameCode = code;
    engine::Prefabs::Register("Bikes/" + nameCode + "/Gameplay",
                              [nameCode](engine::SceneObject& root) { BuildGameplayBike(root, nameCode); });
  }
  // Helmet models of the equipment catalogue: plain objects under the helmet mount.
  for (const char* helmet : {"Helmets/Open Face", "Helmets/Full Face"}) {
    std::string name = helmet;
    engine::Prefabs::Register(name, [name](engine::SceneObject& root) { root.SetName(name); });
  }
}

}  // namespace content
