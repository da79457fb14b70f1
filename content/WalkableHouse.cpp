#include "content/WalkableHouse.h"

#include "bike/customization/ModelLoader.h"
#include "bike/player/PlayerEntity.h"
#include "bike/player/UIInputControllers.h"
#include "city/housing/HouseController.h"
#include "city/housing/HouseSigns.h"
#include "content/RidePlayer.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "framework/injection/Container.h"

namespace content {

namespace {
using engine::Vec3;
namespace kit = content::ui;

void Solid(const std::string& name, engine::SceneObject& root, const Vec3& center, const Vec3& size) {
  auto& o = engine::SceneObject::Create(name, &root.GetTransform());
  o.GetTransform().SetPosition(center);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
}
}  // namespace

void HouseMenuLink::Awake() {
  taJect::Container::Bind<Game::Menus::IHouseController>().To(static_cast<Game::Menus::IHouseController*>(this), *this);
}

void HouseMenuLink::SwitchToFreeMode() {
  if (auto* house = GetComponent<Game::Entities::HouseController>()) house->SwitchToFreeMode();
}

void WalkableHouse::Build(engine::SceneObject& root, engine::SceneObject& menuCamera, engine::SceneObject& menuCanvas,
                          engine::RectTransform& topBar, engine::SceneObject& bike, Vec3 room) {
  // The controller first: its loop is bound before the walker starts.
  auto& house = root.AddComponent<Game::Entities::HouseController>();
  root.AddComponent<HouseMenuLink>();

  // The room's solid parts (the open front gets an invisible wall).
  auto& solids = engine::SceneObject::Create("Room Colliders", &root.GetTransform());
  Solid("Floor", solids, {0, -0.05f, 0}, {room.x, 0.1f, room.z});
  Solid("Back Wall", solids, {0, room.y * 0.5f, room.z * 0.5f}, {room.x, room.y, 0.2f});
  Solid("Front Wall", solids, {0, room.y * 0.5f, -room.z * 0.5f}, {room.x, room.y, 0.2f});
  Solid("Left Wall", solids, {-room.x * 0.5f, room.y * 0.5f, 0}, {0.2f, room.y, room.z});
  Solid("Right Wall", solids, {room.x * 0.5f, room.y * 0.5f, 0}, {0.2f, room.y, room.z});
  Solid("Workbench", solids, {-room.x * 0.5f + 1.8f, 0.45f, room.z * 0.5f - 1.2f}, {2.6f, 0.9f, 1.2f});

  // The displayed bike starts a free ride: look at it and use it.
  const int interactable = engine::LayerMask::NameToLayer("Interactable");
  auto& use = engine::SceneObject::Create("Ride Bike", &bike.GetTransform());
  use.SetLayer(interactable);
  use.GetTransform().SetLocalPosition({0, 1, 0});
  auto& volume = use.AddComponent<engine::BoxCollider>();
  volume.SetSize({0.9f, 2, 2.4f});
  volume.SetIsTrigger(true);
  auto& start = use.AddComponent<Game::Entities::StartGameTrigger>();
  start._houseController = &house;
  // The bike's own loader when it is dressed by one (a garage spot), else a new one.
  auto* loader = bike.GetComponent<Code::Customization::ModelLoader>();
  start._modelLoader = loader ? loader : &bike.AddComponent<Code::Customization::ModelLoader>();

  // The walker, with its own view.
  auto& player = RidePlayer::BuildWalker("House Walker", kWalkerStart, &root.GetTransform());
  auto& walker = player.GetSceneObject();
  if (auto* view = player.Head ? player.Head->GetComponent<engine::Camera>() : nullptr)
    view->BackgroundColor = {0.12f, 0.12f, 0.14f, 1};

  // What free mode shows: a hint on its own canvas.
  auto& hintCanvas = kit::MakeCanvas("House Walk Canvas", 12, &root.GetTransform());
  hintCanvas.GetSceneObject().AddComponent<Game::Presenters::UIHumanoidInputController>();  // the keyboard walks
  kit::Label("Hint", hintCanvas, {0.5f, 0}, {0, 40}, {1400, 60},
             "Ande pela casa. Olhe para a moto e aperte F para sair de moto.", 32);

  // The garage counter on the top bar.
  auto& count = kit::Label("Bike Count", topBar, {0, 0.5f}, {660, 0}, {260, 70}, "0 / 0", 36,
                           engine::TextAnchor::MiddleLeft);
  count.GetSceneObject().AddComponent<Game::Entities::UIBikeCountPresenter>()._bikeCountText = &count;

  // Off until free mode: the walker wakes (and binds its input) only then.
  walker.SetActive(false);
  hintCanvas.GetSceneObject().SetActive(false);
  house._menuObjects = {&menuCamera, &menuCanvas};
  house._freePlayObjects = {&walker, &hintCanvas.GetSceneObject()};
}

}  // namespace content
