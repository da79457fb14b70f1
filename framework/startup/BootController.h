// The boot scene's controller: binds the scene's signal bus, starts the online
// services, shows the cloud availability on the boot message, grants the console's
// developer access, then raises ShowInitScreenSignal (the login presenter logs in or
// starts a guest). When the save is loaded (LoadGameSignal) it loads the hub.
// Every wait has a time limit: a backend that does not come up is logged and the
// start goes on without it.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/signals/SignalSystem.h"
#include "framework/startup/BootScreenErrorMessage.h"

namespace Game::Controllers {

inline constexpr float kOnlineServicesLimit = 8.f;  // seconds

class BootController : public engine::Cloneable<BootController> {
 public:
  engine::Ref<taConsole::ConsoleAuthenticator> _consoleAuthenticator;
  engine::Ref<Game::Presenters::BootScreenErrorMessage> _errorMessage;
  engine::Ref<engine::SceneObject> _bootScreen;  // the splash

  // "Loading Scene...", the scene bindings cleared, the hub loaded.
  void LoadMenu();

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_consoleAuthenticator);
    map.Remap(_errorMessage);
    map.Remap(_bootScreen);
  }

 private:
  engine::Routine StartUp();
  std::shared_ptr<Game::Signals::SignalSystem> _signals;
};

}  // namespace Game::Controllers
