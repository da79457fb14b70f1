/*
 * Wires the account state into the game: waking binds the component, and starting prepares the
 * online services and then builds the SaveSystem on their document store. That order matters,
 * since Documents() is read once and the SaveSystem keeps that pointer for good. The platform
 * sign-in reports separately through OnAuthStatusChange.
 */
#include "framework/boot/GameServicesController.h"

#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "framework/state/SaveDateTime.h"
#include "engine/online/OnlineServices.h"
#include "framework/boot/SaveSystem.h"
#include "framework/injection/Container.h"

namespace Game::Services {

std::string GameServicesController::PlayerName() { return _localPlayer ? *_localPlayer : "NULL_PLAYER"; }

// Touches the static identity only: LoadedData, Connected and the SaveSystem stay as they are, so
// the last loaded record remains until a load replaces it.
void GameServicesController::ResetAccountState() {
  User.reset();
  GuestUser = ::Code::Services::GuestUser();
  IsGuestMode = false;
  IsOfflineMode = false;
  IsAuthenticated = false;
  _localPlayer.reset();
}

void GameServicesController::OnAuthStatusChange(bool authenticated, const std::string& statusName,
                                                std::optional<std::string> player, const std::string& error) {
  if (!error.empty()) {
    taConsole::ConsoleLog::Log("[GameServices] Failed login with error : " + error, taConsole::ConsoleLog::LogType::Error);
  } else {
    taConsole::ConsoleLog::Log("[GameServices] Auth status: " + statusName);
    if (authenticated) {
      IsAuthenticated = true;
      SetLocalPlayer(player);
      taConsole::ConsoleLog::Log("[GameServices] Local player: " + player.value_or(""));
    }
  }
  // Set after an error too: it means that the platform has answered, not that the player is signed
  // in.
  Connected = true;
}

std::optional<std::chrono::system_clock::time_point> GameServicesController::CurrentDateTime() const {
  if (!LoadedData.DateTime) return std::nullopt;
  auto parsed = Code::MainMenu::ParseSaveDateTime(*LoadedData.DateTime);
  if (!parsed) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(*parsed);
}

void GameServicesController::DisplayDefaultAchievements() { taConsole::ConsoleLog::Log("Achievements view closed"); }

void GameServicesController::Awake() {
  taJect::Container::BindPermanent<GameServicesController>().To(this);
  if (!GetSceneObject().Parent()) engine::DontDestroyOnLoad(GetSceneObject());
}

void GameServicesController::Start() {
  // This object starts before the boot's check of the backend: the cloud database must
  // be there already, or an account's save could never load.
  engine::online::OnlineServices::Prepare();
  // Shared ownership is required: LoadGameAsync takes weak_from_this(), and without a shared_ptr
  // holding the object each account load would end as "shut down".
  _saveSystem = std::make_shared<Game::Systems::Boot::SaveSystem>(this, engine::online::OnlineServices::Documents());
  taJect::Container::BindPermanent<Game::Systems::Boot::SaveSystem>().To(_saveSystem);
}

}  // namespace Game::Services
