/*
 * Puts a ride together on a bike found in the loaded scenes: looks, debug keys, camera and HUD,
 * kept in a FreeRide component whose accessors hand them out. StartHud builds just the HUD,
 * without controls. Both return null if no bike is loaded, so the scene has to come first.
 */
#include "content/FreeRide.h"

#include <memory>

#include "bike/camera/CameraController.h"
#include "bike/hud/GameUIController.h"
#include "bike/input/KeyboardDebugKeys.h"
#include "bike/player/PlayerEntity.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/BikeCameraRig.h"
#include "content/RideLooks.h"
#include "content/GameplayBikes.h"
#include "content/GameHud.h"
#include "bike/player/UIInputControllers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleSettings.h"
#include "framework/injection/Container.h"

namespace content {

Game::Presenters::GameUIController* FreeRide::StartHud() {
  if (!engine::FindObjectOfType<VelkoBike::VelkoBike>()) return nullptr;
  return &GameHud::Build(false);
}

FreeRide* FreeRide::StartOnBike(bool readPlayerActions) {
  auto* bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
  if (!bike) return nullptr;
  RideLooks::DressStaticColliders();
  RideLooks::DressBike(bike->GetSceneObject());
  if (engine::SettingsStore::GetInt(taConsole::kShowDebugConsoleKey, 0) == 1) bike->ShowDebug();
  // The debug stopwatches (T: 0-100 km/h, R: top speed) read the keyboard.
  taJect::Container::Bind<Game::Seams::IDebugKeys>().To(
      std::static_pointer_cast<Game::Seams::IDebugKeys>(std::make_shared<VelkoBike::Input::KeyboardDebugKeys>()));

  auto& root = engine::SceneObject::Create("Free Ride");
  auto& ride = root.AddComponent<FreeRide>();
  ride._bike = bike;
  ride._player = RidePlayer::Of(bike->GetSceneObject());
  ride._camera = taJect::Container::Find<Game::Entities::CameraController>();
  if (!ride._camera) {
    // A track without a level loop: its own rig, following this bike at once.
    auto& eye = bike->GetTransform();
    // The eye starts 5 behind the bike and 2 above it: for a bike at the origin facing +z, that is
    // (0, 2, -5).
    ride._camera = &BikeCameraRig::Build(eye.Position() - eye.Forward() * 5.f + engine::Vec3{0, 2, 0}, false);
    ride._camera->Setup(*bike);
  }
  ride._hud = &GameHud::Build(readPlayerActions);
  // Must follow GameHud::Build, which creates the controls. Without readPlayerActions there are
  // none, and Controls() returns null.
  if (readPlayerActions) ride._controls = engine::FindObjectOfType<Game::Presenters::UIBikeInputController>(true);
  return &ride;
}

Game::Entities::PlayerEntity* FreeRide::Walker() const { return _player.Walker.Get(); }

bool FreeRide::OnFoot() const { return _player.OnFoot(); }

}  // namespace content
