#include "framework/boot/GameServicesController.h"

#include "engine/core/World.h"
#include "engine/online/OnlineServices.h"
#include "framework/boot/SaveSystem.h"
#include "framework/injection/Container.h"

namespace Game::Services {

std::string GameServicesController::PlayerName() { return _localPlayer ? *_localPlayer : "NULL_PLAYER"; }

void GameServicesController::ResetAccountState() {
  User.reset();
  GuestUser = ::Code::Services::GuestUser();
  IsGuestMode = false;
  IsOfflineMode = false;
  IsAuthenticated = false;
  _localPlayer.reset();
}

void GameServicesController::Awake() {
  taJect::Container::BindPermanent<GameServicesController>().To(this);
  if (!GetSceneObject().Parent()) engine::DontDestroyOnLoad(GetSceneObject());
}

void GameServicesController::Start() {
  _saveSystem = std::make_shared<Game::Systems::Boot::SaveSystem>(this, engine::online::OnlineServices::Documents());
  taJect::Container::BindPermanent<Game::Systems::Boot::SaveSystem>().To(_saveSystem);
}

}  // namespace Game::Services
