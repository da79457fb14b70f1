/*
 * Chooses which mission host runs in a level and restarts the level to change that choice. The
 * loader reads the mission kind from the permanent GameData in Awake and activates the matching
 * host object. Its console commands write a new kind there and reload the active scene, so the
 * choice travels through GameData and, for a story set, also through the settings store. The story
 * host then creates its delivery system and hands it to the level loop, without which the mission
 * does not run.
 */
#include "city/missions/MissionHosts.h"

#include "framework/signals/SceneBus.h"
#include "city/missions/DeliveryMissionSystem.h"
#include "city/missions/MissionAssets.h"
#include "city/missions/MissionMarkers.h"
#include "city/missions/MissionSeams.h"
#include "city/missions/RandomMissionSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/LevelSignals.h"
#include "framework/state/GameData.h"

namespace Game::Entities {

using taConsole::ConsoleLog;

namespace {
// Null when no GameData is bound, so callers test the result; the loader then keeps the
// MissionType set on the component.
Code::GlobalControllers::GameData* RunState() {
  Code::GlobalControllers::GameData* data = nullptr;
  if (!taJect::Container::TryResolvePermanent(data)) return nullptr;
  return data;
}
}  // namespace

void MissionControllerLoaderEntity::Awake() {
  if (!Override)
    if (auto* data = RunState()) MissionType = data->MissionType;
  auto activate = [](engine::Ref<engine::SceneObject>& host) {
    if (auto* o = host.Get()) o->SetActive(true);
  };
  // Any other kind, such as None, activates no host, and a host reference left empty is skipped.
  switch (MissionType) {
    case Missions::MissionType::Cop: activate(_copMissionControllerObject); break;
    case Missions::MissionType::Random: activate(_randomMissionControllerObject); break;
    case Missions::MissionType::Story: activate(_storyMissionControllerObject); break;
    default: break;
  }
}

void MissionControllerLoaderEntity::Start() {
  if (auto* console = taConsole::TaConsole::Instance())
  {
    // The handlers capture nothing because the start methods are static; the component is passed
    // only as the subscriber.
    console->SubscribeMethod<int>("startMission", *this, [](int setId) { StartStoryMission(setId); });
    console->SubscribeMethod<std::string>("startRandom", *this,
                                          [](std::string category) { StartRandomMission(category); });
    console->SubscribeMethod("startCop", *this, [] { StartCopRun(); });
  }
}

void MissionControllerLoaderEntity::StartStoryMission(int setId) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) {
    ConsoleLog::Log("[Mission Loader] No level to start a mission in", ConsoleLog::LogType::Error);
    return;
  }
  // Read before the exit signal and the clearing below, so the reload does not depend on the scene
  // pointer after they have run.
  int buildIndex = scene->BuildIndex();
  ConsoleLog::Log("[Mission Loader] Starting story mission " + std::to_string(setId));
  // Saved before the reload, because the set number reaches the new level through the settings
  // store and not through GameData.
  engine::SettingsStore::SetInt("missionId", setId);
  engine::SettingsStore::Save();
  // The bike's progress is written as on any level exit, then the level starts anew.
  Signals::TriggerOnBus<Signals::Levels::ExitLevelSignal>();
  // Comes after the exit signal so that its listeners can still resolve the level's bindings while
  // they write their progress.
  taJect::Container::ClearAllBindings();
  // Written after the clear, which relies on the permanent GameData binding outliving
  // ClearAllBindings. The loader's Awake in the reloaded level reads this value.
  if (auto* data = RunState()) data->MissionType = Missions::MissionType::Story;
  engine::SceneManager::LoadScene(buildIndex);
}

void MissionControllerLoaderEntity::StartRandomMission(const std::string& category) {
  Missions::MissionContentMain content{};
  // The name is checked before anything else happens, so a mistyped category only logs an error
  // and the current level keeps running.
  if (!Missions::ContentMainFromName(category, content)) {
    ConsoleLog::Log("[Mission Loader] Unknown cargo category '" + category +
                        "' (Aleatorio, Lanche, Acai, Agua, Gas, Criminal)",
                    ConsoleLog::LogType::Error);
    return;
  }
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) {
    ConsoleLog::Log("[Mission Loader] No level to start a mission in", ConsoleLog::LogType::Error);
    return;
  }
  int buildIndex = scene->BuildIndex();
  ConsoleLog::Log("[Mission Loader] Starting random mission " + Missions::ContentMainName(content));
  Signals::TriggerOnBus<Signals::Levels::ExitLevelSignal>();
  taJect::Container::ClearAllBindings();
  // The cargo and the number of legs go in together with the kind, before LoadScene, so the new
  // level finds a complete request. Without GameData the level still reloads, but the request is
  // lost.
  if (auto* data = RunState()) {
    data->MissionType = Missions::MissionType::Random;
    data->RandomMissionCheckpointContent = content;
    data->RandomMissionLength = kRandomMissionLength;
  }
  engine::SceneManager::LoadScene(buildIndex);
}

void MissionControllerLoaderEntity::StartCopRun() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) {
    ConsoleLog::Log("[Mission Loader] No level to start a mission in", ConsoleLog::LogType::Error);
    return;
  }
  int buildIndex = scene->BuildIndex();
  ConsoleLog::Log("[Mission Loader] Starting the cop chase");
  Signals::TriggerOnBus<Signals::Levels::ExitLevelSignal>();
  taJect::Container::ClearAllBindings();
  if (auto* data = RunState()) {
    data->MissionType = Missions::MissionType::Cop;
    data->RandomMissionSpawnIndex = 0;
  }
  engine::SceneManager::LoadScene(buildIndex);
}

void MissionControllerEntity::Awake() { taJect::Container::Bind<MissionControllerEntity>().To(this); }

void MissionControllerEntity::Start() {
  Code::GlobalControllers::GameData* data = nullptr;
  // When a run state exists, the start panel at level load is switched off, whatever the component
  // was set to. This happens before the system is created with this host.
  if (taJect::Container::TryResolvePermanent(data) && data) StartMissionOnLevelLoad = false;
  _system = std::make_shared<Systems::DeliveryMissionSystem>(*this);
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    loop->Subscribe(_system, *this);
  else
    ConsoleLog::Log("[Mission Controller] No level loop: the story mission does not run", ConsoleLog::LogType::Error);
}

// The reference is stored as a plain component, so the interface is found by a dynamic cast. The
// result is null when the reference is empty or the component does not implement it; callers must
// test it.
Seams::IStartMissionTrigger* MissionControllerEntity::StartTrigger() const {
  return dynamic_cast<Seams::IStartMissionTrigger*>(StartMissionTrigger.Get());
}

void MissionController::Awake() {
  taJect::Container::Bind<MissionController>().To(this);
  // Bound a second time under the interface, so readers need not know the concrete class. The cast
  // picks the interface base, whose address can differ from that of the component base.
  taJect::Container::Bind<Seams::IOlderMissionController>().To(static_cast<Seams::IOlderMissionController*>(this),
                                                                *this);
}

// An empty result means there is no set or no marker in the level. An unknown spawn ID alone does
// not cause it, since FindSpawnPosition falls back to another marker.
std::optional<Seams::IOlderMissionController::SpawnPoint> MissionController::SetSpawnPoint() const {
  const Missions::MissionSet* set = CurrentMissionSet();
  if (!set) return std::nullopt;
  auto* marker = Missions::FindSpawnPosition(set->SpawnPositionId);
  if (!marker) return std::nullopt;
  const auto& t = marker->GetTransform();
  return SpawnPoint{t.Position(), t.LocalEulerAngles()};
}

void DisableMinimapOnMission::Start() { (void)taJect::Container::Find<MissionController>(); }

}  // namespace Game::Entities
