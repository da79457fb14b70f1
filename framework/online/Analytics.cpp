/*
 * Records purchases with the analytics service once the backend has reported ready, and builds
 * user-tagged messages. OnEnable either waits for the backend signal or, without a bus, enables
 * logging directly; LogPurchase does nothing until then. Both components survive scene loads and
 * are bound in the container.
 */
#include "framework/online/Analytics.h"

#include <exception>
#include <iostream>

#include "engine/core/World.h"
#include "engine/online/Analytics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "framework/signals/SceneBus.h"
#include "framework/boot/GameServicesController.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/BootSignals.h"

namespace taAnalytics {

using taConsole::ConsoleLog;

std::string UserName() {
  std::string player = Game::Services::GameServicesController::PlayerName();
  // "NULL_PLAYER" is a name that stands for no player, so it is treated like an empty one.
  if (!player.empty() && player != "NULL_PLAYER") return player;
  return engine::DeviceInfo::DeviceUniqueIdentifier();
}

void Analytics::Awake() {
  engine::DontDestroyOnLoad(GetSceneObject());
  taJect::Container::BindPermanent<Analytics>().To(this, *this);
}

void Analytics::OnEnable() {
  // Enabling the component again must not add a second listener.
  if (_hooked) return;
  _hooked = true;
  ConsoleLog::Log("[Analytics] Hooking to OnBackendInitialized...");
  if (auto* bus = Game::Signals::SceneBus())
    bus->Listen<Game::Signals::Boot::BackendInitializedSignal>(this, &Analytics::OnBackendInitialized);
  else
    OnBackendInitialized();
}

void Analytics::OnBackendInitialized() {
  if (_enabled) return;
  _enabled = true;
  ConsoleLog::Log("[Analytics] taAnalytics Enabled!");
}

void Analytics::LogPurchase(const std::string& name, const std::string& value) {
  if (!_enabled) return;
  ConsoleLog::Log("[Analytics] Logging analytics event " + name);
  // Recording is a side matter of a purchase, so a standard exception is logged here and does not
  // interrupt the caller.
  try {
    engine::online::Analytics::Get().LogEvent("purchase", {{name, value}});
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Analytics] Error logging event: ") + e.what(), ConsoleLog::LogType::Error);
    std::cout << "[Analytics] Error logging event: " << e.what() << std::endl;
  }
}

Message Analytics::Send(const std::string&, const nlohmann::json& data) {
  // Compact, on one line, with non-ASCII text kept as it is. The replace handler puts U+FFFD in
  // place of invalid UTF-8, where the default handler would throw.
  Message message{UserName(), data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
  std::string root = engine::SettingsStore::GetString(kDatabaseRootKey, "");
  if (root.empty())
    ConsoleLog::Log("[Analytics] No realtime database configured; message not sent", ConsoleLog::LogType::Warning);
  else
    ConsoleLog::Log("[Analytics] Realtime database messages are not sent by this build", ConsoleLog::LogType::Warning);
  return message;
}

void Database::Awake() {
  engine::DontDestroyOnLoad(GetSceneObject());
  taJect::Container::BindPermanent<Database>().To(this, *this);
}

}  // namespace taAnalytics
