/*
 * Awake makes the signal bus and binds it; Start runs StartUp, which waits for the online
 * services, reports the result and hands over to the login by signal. LoadGameSignal later comes
 * back to LoadMenu, which clears the bindings and loads the house scene. The controller owns the
 * bus, while the container is given a plain pointer to it.
 */
#include "framework/startup/BootController.h"

#include <chrono>

#include "engine/core/Time.h"
#include "engine/online/OnlineServices.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/signals/BootSignals.h"

namespace Game::Controllers {

using taConsole::ConsoleLog;

void BootController::Awake() {
  _signals = std::make_shared<Game::Signals::SignalSystem>();
  taJect::Container::Bind<Game::Signals::SignalSystem>().To(_signals.get(), *this);
}

void BootController::Start() { StartRoutine(StartUp()); }

engine::Routine BootController::StartUp() {
  // The window keeps the screen saver off for the whole run (the windowed backend's
  // default), and touch arrives as pointer events: nothing to switch on here.
  auto online = engine::online::OnlineServices::Start();
  const auto wallDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kOnlineServicesLimit);
  const double gameDeadline = engine::Time::RealtimeSinceStartup() + kOnlineServicesLimit;
  // A named wait: the compiler keeps it in the routine's frame across the suspension.
  engine::WaitUntil ready{[online, wallDeadline, gameDeadline] {
    // Both clocks must pass the limit: if eight game seconds go by in one real second, the wait
    // still lasts until the wall clock has counted eight.
    return online.IsDone() || (std::chrono::steady_clock::now() >= wallDeadline &&
                               engine::Time::RealtimeSinceStartup() >= gameDeadline);
  }};
  co_await ready;
  // Value() is read only after success, since the wait may also have ended by time.
  const bool up = online.IsCompletedSuccessfully() && online.Value();
  ConsoleLog::Log(std::string("[Boot] Online services: ") +
                      (up ? "Initialized" : online.IsDone() ? "Unavailable" : "No answer in time"),
                  up ? ConsoleLog::LogType::Normal : ConsoleLog::LogType::Warning);
  co_await engine::WaitForSecondsRealtime{0.016f};
  if (auto* saves = Game::Services::SaveService(); saves && _errorMessage)
    _errorMessage->PrintResponse(saves->AvailabilityResponse());
  if (_consoleAuthenticator) _consoleAuthenticator->Initialize(Game::Services::GameServicesController::PlayerName());
  // Subscribed before the init screen is raised: a LoadGameSignal triggered with no instance on
  // the bus does nothing and would be lost.
  _signals->Listen<Game::Signals::Boot::LoadGameSignal>(this, &BootController::LoadMenu);
  if (_bootScreen) _bootScreen->SetActive(false);
  ConsoleLog::Log("[Boot] Show Login Screen");
  _signals->Trigger<Game::Signals::Boot::ShowInitScreenSignal>();
}

void BootController::LoadMenu() {
  if (_errorMessage) _errorMessage->PrintResponse("Loading Scene...");
  taJect::Container::ClearAllBindings();
  Code::Housing::LoadPlayerHouse::LoadHouseScene();
}

}  // namespace Game::Controllers
