/*
 * Turns the enter and leave signals of a ride into switching a camera and its audio listener on
 * and off. The entity's Start creates the system and gives it to the level loop, which owns it
 * from then on; the system refers back to the entity for the two components.
 */
#include "bike/camera/BikeCamera.h"

#include "bike/seams/BikeSignals.h"
#include "bike/seams/RideSeams.h"
#include "framework/signals/SceneBus.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "framework/console/ConsoleLog.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

void BikeCameraEntity::Start() {
  if (Camera) Camera->SetEnabled(false);
  if (AudioListener) AudioListener->SetEnabled(false);
  // Only the loop keeps the system alive: without it it would leave listeners behind.
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    loop->Subscribe(std::make_shared<Systems::BikeCameraSystem>(CameraController, *this), *this);
}

}  // namespace Game::Entities

namespace Game::Systems {

// The listeners are tied to the entity's life but capture this system, so the system must stay
// alive as long as they do.
BikeCameraSystem::BikeCameraSystem(Seams::IBikeCameraController* controller, Entities::BikeCameraEntity& entity)
    : _controller(controller), _entity(entity) {
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(entity, [this] { SetViewEnabled(true); });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(entity, [this] { SetViewEnabled(false); });
}

// Camera and listener are each optional.
void BikeCameraSystem::SetViewEnabled(bool enabled) {
  if (!_entity) return;
  if (_entity->Camera) _entity->Camera->SetEnabled(enabled);
  if (_entity->AudioListener) _entity->AudioListener->SetEnabled(enabled);
}

void BikeCameraSystem::SetupBike(VelkoBike::VelkoBike& bike) {
  if (_controller)
    _controller->Setup(bike);
  else
    taConsole::ConsoleLog::Log("[Bike Camera System] No camera controller: the camera stays put",
                               taConsole::ConsoleLog::LogType::Normal);
}

}  // namespace Game::Systems
