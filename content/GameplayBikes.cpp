#include "content/GameplayBikes.h"

#include "bike/vehicle/CameraParams.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/Interactables.h"
#include "bike/player/PlayerController.h"
#include "bike/player/TriggerToCollider.h"
#include "bike/rider/Helmets.h"
#include "bike/vehicle/VelkoBike.h"
#include "bike/customization/ModelLoader.h"
#include "city/traffic/DebugRunner.h"
#include "content/BikeCustomization.h"
#include "content/BikeTemplates.h"
#include "content/RiderTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "content/RideLooks.h"

namespace content {
namespace {

// The bike of a code's template (default values, logged, without its asset) with the
// customizable model on the root and the model loader that dresses it.
BikeTemplate BuildCustomizableBike(engine::SceneObject& root, const std::string& code) {
  auto t = LoadBikeTemplate(code);
  if (!t) {
    engine::Log::Error("[Bikes] No template asset for '" + code + "'; building it with default values");
    t.emplace();
    t->NameCode = code;
  }
  BuildBike(root, *t);
  AddBikeCustomization(root, code);
  root.AddComponent<Code::Customization::ModelLoader>().SetModelObject(&root);
  return *t;
}

void BuildGameplayBike(engine::SceneObject& root, const std::string& code) {
  // Dressed from the save record at start.
  const BikeTemplate t = BuildCustomizableBike(root, code);
  auto* bike = root.GetComponent<VelkoBike::VelkoBike>();
  auto& entity = root.AddComponent<Game::Entities::BikeEntity>();
  entity.Bike = bike;
  // The missions reach the bike through the older controller.
  root.AddComponent<Game::Entities::PlayerController>().Bike = bike;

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
  crashBox.SetSize({0.5f, 0.9f, t.BodySize.z + 0.3f});
  crashBox.SetIsTrigger(true);
  crash.AddComponent<Game::Entities::TriggerToCollider>().Bike = bike;

  if (bike) AddRiderMount(root, *bike);
}

// The older path's bike: no bike entity; an actor runner sets it up and ticks it
// through the mission bike adapter.
void BuildActorRunnerBike(engine::SceneObject& root, const std::string& code) {
  BuildCustomizableBike(root, code);
  auto* bike = root.GetComponent<VelkoBike::VelkoBike>();
  auto& adapter = root.AddComponent<Game::Entities::PlayerController>();
  adapter.Bike = bike;
  adapter.ModelLoader = root.GetComponent<Code::Customization::ModelLoader>();
  if (bike) AddRiderMount(root, *bike);
  root.AddComponent<taComp::AttachToDebugRunner>();
}

}  // namespace

void RegisterGameplayBikes() {
  for (const std::string& nameCode : CustomizableBikeCodes()) {
    engine::Prefabs::Register("Bikes/" + nameCode + "/Gameplay",
                              [nameCode](engine::SceneObject& root) { BuildGameplayBike(root, nameCode); });
    engine::Prefabs::Register("Bikes/" + nameCode + "/Actor Runner",
                              [nameCode](engine::SceneObject& root) { BuildActorRunnerBike(root, nameCode); });
  }
}

}  // namespace content
