#include "content/GameStart.h"

#include "content/CityLevel.h"
#include "content/ConsoleContent.h"
#include "content/CopContent.h"
#include "content/ConsoleSchedule.h"
#include "content/Content.h"
#include "content/LevelRides.h"
#include "content/FreeRide.h"
#include "content/MissionContent.h"
#include "content/RideScript.h"
#include "bike/seams/HudSeams.h"
#include "city/missions/RandomMissionSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

namespace content {
namespace {

// A run nobody plays (headless, or a ride script) taps the crash panel's restart as soon
// as the panel is up, so a scripted ride goes on after a crash.
class TapRestartWhenCrashed : public engine::Component {
 public:
  void Update() override {
    auto* panel = taJect::Container::Find<Game::Seams::ICrashPanel>();
    if (!panel || !panel->IsShown()) return;
    taConsole::ConsoleLog::Log("[Game Start] Nobody at the controls: restarting from the crash panel",
                               taConsole::ConsoleLog::LogType::Normal);
    panel->Restart();
  }
};

}  // namespace

std::string GameStart::Start() {
  RegisterAll();
  // The container, then the permanent services, before the first scene.
  taJect::Container::Initialize();
  Code::GlobalControllers::GameInstaller::Install(InstallHooks());
  if ((_options.StorySet || !_options.RandomCargo.empty() || _options.CopRun) && _options.Scene.empty())
    _options.Scene = CityLevel::Name;
  if (!_options.Scene.empty()) _options.Scene = SceneName(_options.Scene);
  const bool anyCommands = !_options.ConsoleCommands.empty();
  ScheduleConsoleCommands(_options.ConsoleCommands);  // the "@N command" ones
  // What the hub would choose: a story set, a random delivery, or a free ride.
  if (!_options.Scene.empty()) ChooseRun(_options.StorySet);
  if (!_options.RandomCargo.empty()) {
    Game::Missions::MissionContentMain cargo{};
    if (!Game::Missions::ContentMainFromName(_options.RandomCargo, cargo))
      return "no cargo category named '" + _options.RandomCargo + "' (Aleatorio, Lanche, Acai, Agua, Gas, Criminal)";
    ChooseRandomRun(cargo);
  }
  if (_options.CopRun) ChooseCopRun();
  if (!_options.Scene.empty() && !engine::SceneManager::HasScene(_options.Scene))
    return "no scene named '" + _options.Scene + "'";

  // Windowed, the player rides: the ride script (and its reports) only with --input.
  if ((!_options.Scene.empty() && !PlayerRides()) || !_options.InputFile.empty()) {
    RideScript script;
    if (!_options.InputFile.empty()) {
      auto loaded = RideScript::Load(_options.InputFile);
      if (!loaded) return "cannot read input file '" + _options.InputFile + "'";
      script = std::move(*loaded);
    }
    // The ride reporter (and player) outlives scene loads.
    auto& rider = engine::SceneObject::Create("Ride Script");
    engine::DontDestroyOnLoad(rider);
    rider.AddComponent<RideScriptPlayer>().SetScript(std::move(script));
  }

  if (_options.Scene.empty()) {
    LevelRides::Watch(_options.Windowed);  // rides started from the hub
    engine::SceneManager::LoadScene(kBootScene);
    return {};
  }
  // Components register their console commands when they start: the console has to be
  // there before the run's services and the start scene's objects are.
  // Scheduled ones too: a run given only "@N command"s needs the console as much.
  if (anyCommands) BuildConsole();
  EnsureRunServices();  // the save holders the boot scene would have made
  engine::SceneManager::LoadScene(_options.Scene);
  return {};
}

void GameStart::RunConsoleCommands() {
  if (_options.ConsoleCommands.empty()) return;
  if (!taConsole::TaConsole::Instance()) BuildConsole();
  for (const auto& command : _options.ConsoleCommands)
    if (auto* console = taConsole::TaConsole::Instance()) console->SubmitCommand(command);
}

void GameStart::FirstFrameDone() {
  if (_options.Scene.empty()) {
    RunConsoleCommands();
    return;
  }
  // A start scene with a bike is a free ride: bike camera, controls, HUD, looks; without
  // the window only the HUD. Without a player its crash panel is tapped at once.
  bool started = _options.Windowed ? FreeRide::StartOnBike(PlayerRides()) != nullptr
                                   : FreeRide::StartHud() != nullptr;
  if (started && !PlayerRides()) engine::SceneObject::Create("Crash Panel Tapper").AddComponent<TapRestartWhenCrashed>();
  RunConsoleCommands();  // after the HUD is built: their toasts show on it
  if (!started && _options.Windowed)
    engine::Log::Warning("ridecity: the scene '" + _options.Scene + "' has no bike to ride");
}

}  // namespace content
