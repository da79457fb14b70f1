#include "content/FreeRide.h"

#include <cctype>

#include "bike/input/BikeInput.h"
#include "bike/input/InputActionReaders.h"
#include "bike/input/InputActions.h"
#include "bike/vehicle/DebugKeys.h"
#include "bike/vehicle/VelkoBike.h"
#include "bike/vehicle/VelkoBikeDebugOverlay.h"
#include "bike/vehicle/VelkoBikeTuning.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "bike/player/SceneBus.h"
#include "content/CityLooks.h"
#include "content/RideLooks.h"
#include "content/RideStandIns.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

FreeRide*& CurrentRide() {
  static FreeRide* ride = nullptr;
  return ride;
}

engine::RectTransform& Corner(const char* name, engine::Transform& parent, engine::Vec2 position, engine::Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  r.SetAnchors({0, 1}, {0, 1});
  r.SetPivot({0, 1});
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

}  // namespace

FreeRide* FreeRide::Current() { return CurrentRide(); }
void FreeRide::OnEnable() { CurrentRide() = this; }
void FreeRide::OnDisable() {
  if (CurrentRide() == this) CurrentRide() = nullptr;
}

FreeRide& FreeRide::Start(engine::SceneObject& bike, std::function<std::string()> overlayText) {
  auto& root = engine::SceneObject::Create("Free Ride");
  auto& ride = root.AddComponent<FreeRide>();
  ride.Bike = &bike;
  ride.OverlayText = std::move(overlayText);

  // The camera: the scene's own main camera when it has one.
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) {
    auto& camObj = engine::SceneObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    cam = &camObj.AddComponent<engine::Camera>();
    cam->FieldOfView = 60;
    cam->FarClipPlane = 1500;
  }
  cam->ClearFlags = engine::CameraClearFlags::SolidColor;
  cam->BackgroundColor = kSky;
  auto* chase = cam->GetSceneObject().GetComponent<ChaseCamera>();
  if (!chase) chase = &cam->GetSceneObject().AddComponent<ChaseCamera>();
  chase->Target = &bike;
  chase->Snap();
  ride._chase = chase;

  if (!engine::Light::MainDirectional()) {
    auto& sun = engine::SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>().Intensity = 1.05f;
    engine::RenderSettings::AmbientLight = {0.42f, 0.44f, 0.48f};
  }
  engine::RenderSettings::Fog = true;
  engine::RenderSettings::FogColor = kSky;
  engine::RenderSettings::FogStartDistance = 150;
  engine::RenderSettings::FogEndDistance = 900;

  // The overlay: a dark panel with the text, in the top-left corner.
  auto& canvasObj = engine::SceneObject::Create("Free Ride Overlay", &root.GetTransform());
  auto& canvas = canvasObj.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetSortingOrder(100);
  // Below the bike's own debug overlay, which takes the top-left corner.
  auto& panel = Corner("Panel", canvasObj.GetTransform(), {12, -236}, {300, 96});
  auto& back = panel.GetSceneObject().AddComponent<engine::Image>();
  back.SetColor({0, 0, 0, 0.55f});
  back.SetRaycastTarget(false);
  auto& label = Corner("Text", panel.GetTransform(), {10, -8}, {280, 80});
  auto& text = label.GetSceneObject().AddComponent<engine::Text>();
  text.SetFontSize(20);
  text.SetColor(engine::Color::White());
  text.SetOverflow(engine::TextOverflow::Truncate);
  text.SetRaycastTarget(false);
  ride._overlay = &text;
  ride.LateUpdate();
  return ride;
}

std::string FreeRide::RidingFigures(const VelkoBike::VelkoBike& bike) {
  // Engine speed shown from idle (1,000) to the limiter (10,000) by the rpm ratio.
  float rpm = 1000.f + 9000.f * bike.CurrentRpmRatio();
  return engine::Format("Speed: {0:0} km/h\nGear: {1}\nRPM: {2:0}", bike.CurrentAirSpeedKph(), bike.CurrentGear() + 1,
                        rpm);
}

FreeRide* FreeRide::StartOnBike(bool readPlayerActions) {
  auto* bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
  if (!bike) return nullptr;
  RideLooks::DressStaticColliders();
  RideLooks::DressBike(bike->GetSceneObject());
  VelkoBike::VelkoBikeTuning(*bike).IsDebug() = true;
  if (!bike->DebugOverlay()) VelkoBike::VelkoBikeDebugOverlay::Create(*bike);
  // The debug stopwatches (T: 0-100 km/h, R: top speed) read the keyboard.
  VelkoBike::DebugKeys::Install([](char key) {
    auto* kb = engine::Keyboard::Current();
    return kb && kb->WasPressedThisFrame(std::string(1, static_cast<char>(std::tolower(key))));
  });
  engine::Ref<VelkoBike::VelkoBike> ridden(bike);
  FreeRide& ride = Start(bike->GetSceneObject(), [ridden] { return ridden ? RidingFigures(*ridden) : std::string(); });
  if (readPlayerActions) {
    ride._actions = std::make_shared<InputActions>();
    ride._actions->PlayerActions().Enable();
  }
  // The city: its looks, the walker and the seated rider drawn, the far clip at the haze.
  if (CityLooks::Dress() > 0)
    if (auto* cam = ride._chase ? ride._chase->GetSceneObject().GetComponent<engine::Camera>() : nullptr) {
      cam->FarClipPlane = CityLooks::FogEnd + 50;
      cam->BackgroundColor = CityLooks::Sky;
    }
  ride._entity = bike->GetSceneObject().GetComponent<Game::Entities::BikeEntity>();
  ride._walker = engine::FindObjectOfType<Game::Entities::PlayerEntity>(true);
  if (auto* walker = ride._walker.Get()) RideLooks::DressWalker(walker->GetSceneObject());
  for (auto* rider : bike->GetSceneObject().GetComponentsInChildren<StandInRider>(true))
    RideLooks::DressRider(rider->GetSceneObject());
  // Whatever restarts the level, the camera jumps behind the bike put back.
  Game::Systems::ListenWhile<Game::Signals::ResetCrashedBikeSignal>(ride, [&ride] {
    if (auto* chase = ride._chase.Get()) chase->Snap();
  });
  ride.FollowActive();
  ride.KeepOnlyChaseCamera();
  return &ride;
}

bool FreeRide::OnFoot() const {
  auto* walker = _walker.Get();
  if (!walker || walker->OnBike) return false;
  auto* entity = _entity.Get();
  return !entity || !entity->Riding;
}

void FreeRide::Update() {
  if (_actions) {
    // With a real gamepad the level's riding and walking systems read the map
    // themselves; the test track has no such systems, so the free ride always reads.
    bool systemsRead = _entity && VelkoBike::Input::HasRealGamepad();
    if (!systemsRead && OnFoot()) {
      if (HumanoidInput* walk = taJect::Container::HasBinding<HumanoidInput>()
                                    ? taJect::Container::Resolve<HumanoidInput>()
                                    : nullptr) {
        VelkoBike::Input::ReadWalkingActions(*_actions, *walk);
        // The camera keys turn the walker too (the mouse alone is slow to aim with).
        float turn = _actions->PlayerActions().CameraHorizontal()->ReadValue<float>();
        auto* walker = _walker.Get();
        if (turn != 0 && walker && walker->CameraHorizontalSpeed > 0)
          walk->HorizontalAim += turn * kWalkTurnSpeed * engine::Time::DeltaTime() *
                                 static_cast<float>(engine::Screen::Width()) / walker->CameraHorizontalSpeed;
      }
    } else if (!systemsRead && taJect::Container::HasBinding<BikeInput>()) {
      if (BikeInput* input = taJect::Container::Resolve<BikeInput>())
        VelkoBike::Input::ReadRidingActions(*_actions, *input);
    }
  }
  RestartCrashedBike();
  FollowActive();
}

// The crash panel's restart, without the panel: the level restart (when the level has
// one) puts the bike back.
void FreeRide::RestartCrashedBike() {
  auto* bike = Bike ? Bike->GetComponent<VelkoBike::VelkoBike>() : nullptr;
  if (!bike || !bike->Crashed) {
    _crashedFor = 0;
    return;
  }
  _crashedFor += engine::Time::DeltaTime();
  if (_crashedFor < RestartAfterCrash) return;
  _crashedFor = 0;
  using Game::Systems::Level::LevelUpdateSystem;
  if (!taJect::Container::HasBinding<LevelUpdateSystem>()) return;
  Game::Systems::Level::LevelRestartSystem* restart = nullptr;
  if (auto* loop = taJect::Container::Resolve<LevelUpdateSystem>(); !loop || !loop->TryGetSystem(restart)) return;
  restart->RestartLevel();
}

void FreeRide::FollowActive() {
  ChaseCamera* chase = _chase.Get();
  if (!chase) return;
  bool walking = OnFoot() && _walker->GetSceneObject().ActiveInHierarchy();
  engine::SceneObject* target = walking ? &_walker->GetSceneObject() : Bike.Get();
  if (!target || (chase->Target.Get() == target && walking == _chasingWalker)) return;
  chase->Target = target;
  _chasingWalker = walking;
  // Closer over the walker's shoulder, farther back over the bike.
  chase->Distance = walking ? 3.6f : 5.5f;
  chase->Height = walking ? 1.9f : 2.2f;
  chase->LookHeight = walking ? 1.5f : 0.9f;
}

// The level's own cameras (the bike rig's, the walker's head) switch on as the player
// gets on and off; only the chase camera draws.
void FreeRide::KeepOnlyChaseCamera() {
  ChaseCamera* chase = _chase.Get();
  if (!chase) return;
  auto* mine = chase->GetSceneObject().GetComponent<engine::Camera>();
  std::vector<engine::Camera*> cameras = engine::RenderRegistry<engine::Camera>::Items();
  for (engine::Camera* c : cameras)
    if (c != mine) c->SetEnabled(false);
}

void FreeRide::LateUpdate() {
  FollowActive();
  KeepOnlyChaseCamera();
  engine::Text* t = _overlay.Get();
  if (!t || !OverlayText) return;
  std::string s = OverlayText();
  if (s != t->GetText()) t->SetText(std::move(s));
}

}  // namespace content
