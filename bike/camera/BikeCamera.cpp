#include "bike/camera/BikeCamera.h"

#include "bike/player/BikeSignals.h"
#include "bike/player/RideSeams.h"
#include "bike/player/SceneBus.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

void BikeCameraEntity::Start() {
  if (Camera) Camera->SetEnabled(false);
  if (AudioListener) AudioListener->SetEnabled(false);
  // Only the loop keeps the system alive: without it it would leave listeners behind.
  if (auto* loop = Systems::FindBound<Systems::Level::LevelUpdateSystem>())
    loop->Subscribe(std::make_shared<Systems::BikeCameraSystem>(CameraController, *this), *this);
}

}  // namespace Game::Entities

namespace Game::Systems {

BikeCameraSystem::BikeCameraSystem(Seams::IBikeCameraController* controller, Entities::BikeCameraEntity& entity)
    : _controller(controller), _entity(entity) {
  ListenWhile<Signals::PlayerEnteredBikeSignal>(entity, [this] { SetViewEnabled(true); });
  ListenWhile<Signals::PlayerLeftBikeSignal>(entity, [this] { SetViewEnabled(false); });
}

void BikeCameraSystem::SetViewEnabled(bool enabled) {
  if (!_entity) return;
  if (_entity->Camera) _entity->Camera->SetEnabled(enabled);
  if (_entity->AudioListener) _entity->AudioListener->SetEnabled(enabled);
}

void BikeCameraSystem::SetupBike(VelkoBike::VelkoBike& bike) {
  if (_controller) _controller->Setup(bike);
}

}  // namespace Game::Systems
