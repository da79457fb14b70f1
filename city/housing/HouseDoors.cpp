/*
 * Turns a collider entering a door into a scene change, a purchase prompt or a mission start
 * panel. The scene doors follow one order: check the collider, write what must outlast the scene
 * into the save record or the permanent GameData, hide the door, then load. Mission signals hide
 * and restore doors through MissionHiddenDoor::Start, so a subclass with its own Start must call
 * it. The start marker has its own signal handling and a _playerLeft flag that stops it firing
 * twice in one visit.
 */
#include "city/housing/HouseDoors.h"

#include <algorithm>
#include <cmath>

#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "bike/player/RideSystems.h"
#include "bike/seams/MissionSignals.h"
#include "city/entities/MinimapPointSeam.h"
#include "city/housing/UIHousePurchasePrompt.h"
#include "city/missions/DeliveryMissionSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/signals/HouseSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace Game::Entities {

using taConsole::ConsoleLog;

namespace {

constexpr int kCityLevelBuildIndex = 6;

Code::GlobalControllers::GameData* RunState() {
  Code::GlobalControllers::GameData* data = nullptr;
  taJect::Container::TryResolvePermanent(data);
  return data;
}

// Loads a scene as the only one; a scene that is not in the build is logged.
bool LoadSingle(const std::string& path, const char* tag) {
  if (path.empty() || !engine::SceneManager::HasScene(path)) {
    ConsoleLog::Log(std::string(tag) + "No scene '" + path + "' in this build", ConsoleLog::LogType::Warning);
    return false;
  }
  engine::SceneManager::LoadScene(path, engine::LoadSceneMode::Single);
  return true;
}

}  // namespace

// ---- MissionHiddenDoor

void MissionHiddenDoor::Start() {
  Signals::ListenWhile<Signals::MissionStartedSignal>(*this, [this] {
    // A door that is already hidden gets no flag, so completion skips it. Without this check an
    // owned house's purchase marker would reappear after the first mission.
    if (!GetSceneObject().ActiveSelf()) return;
    _hiddenByMission = true;
    GetSceneObject().SetActive(false);
  });
  Signals::ListenWhile<Signals::MissionCompletedSignal>(*this, [this] {
    if (!_hiddenByMission) return;
    _hiddenByMission = false;
    GetSceneObject().SetActive(true);
  });
}

bool MissionHiddenDoor::IsPlayer(const engine::Collider& other) {
  const engine::SceneObject& o = other.GetSceneObject();
  return o.GetComponentInParent<BikeEntity>(true) != nullptr || o.GetComponentInParent<PlayerEntity>(true) != nullptr;
}

// ---- HouseTrigger

void HouseTrigger::OnPlayerTrigger(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  Code::Housing::PlayerHouseCatalogue* houses = nullptr;
  taJect::Container::TryResolvePermanent(houses);
  // Checked before anything is written: a bad index leaves the save, the run state and the door as
  // they were.
  if (!houses || HouseIndex < 0 || HouseIndex >= static_cast<int>(houses->Houses.size())) {
    ConsoleLog::Log("[House Trigger] No house " + std::to_string(HouseIndex) + " in the catalogue: the door stays shut",
                    ConsoleLog::LogType::Error);
    return;
  }
  auto* saves = Services::SaveService();
  if (saves) {
    // LoadHouseScene takes no argument, so the index is recorded before the call.
    saves->Data.LastEnteredHouseIndex = HouseIndex;
    saves->Save();
  }
  Signals::TriggerOnBus<Signals::HouseEnteredSignal>();
  if (auto* data = RunState()) data->FreeModeEnteredHouse = true;
  GetSceneObject().SetActive(false);
  ConsoleLog::Log("[House Trigger] Entering house " + std::to_string(HouseIndex), ConsoleLog::LogType::Normal);
  Code::Housing::LoadPlayerHouse::LoadHouseScene();
}

// ---- HousePurchaseTrigger

void HousePurchaseTrigger::Start() {
  // The base subscribes the marker to the mission signals; Reload then hides it if the house is
  // already owned.
  MissionHiddenDoor::Start();
  Reload();
}

void HousePurchaseTrigger::Reload() {
  auto* saves = Services::SaveService();
  if (!saves || !saves->Data.OwnedHouses) return;
  const auto& owned = *saves->Data.OwnedHouses;
  if (std::find(owned.begin(), owned.end(), HouseIndex) == owned.end()) return;
  if (HouseTrigger* door = _houseTrigger.Get()) {
    door->HouseIndex = HouseIndex;
    // The door moves out from under this marker before the marker is hidden. As a child it would
    // be switched off along with it.
    door->GetTransform().SetParent(GetTransform().Parent());
    door->GetSceneObject().SetActive(true);
  }
  GetSceneObject().SetActive(false);
}

void HousePurchaseTrigger::Update() {
  // Time runs only after an exit, so a player who stays inside never rearms the marker.
  if (_canTrigger || !_counting) return;
  _canTriggerTime -= engine::Time::DeltaTime();
  if (_canTriggerTime <= 0) {
    _canTrigger = true;
    _counting = false;
  }
}

void HousePurchaseTrigger::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // Each exit restarts the full 3 s. Coming back after 2 s does nothing, and the count goes on, so
  // the marker rearms at 3 s with the player inside, but needs a new entry to fire.
  _canTriggerTime = kRearmSeconds;
  _counting = true;
}

void HousePurchaseTrigger::OnPlayerTrigger(engine::Collider& other) {
  if (!_canTrigger || !IsPlayer(other)) return;
  _canTrigger = false;
  // An exit while the marker is armed also sets _counting, and Update leaves it set. Uncleared,
  // that old count would rearm the marker while the player is still inside.
  _counting = false;  // the count starts again when the player leaves
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>()) loop->TogglePause(true);
  if (UIHousePurchasePrompt* prompt = _purchasePrompt.Get()) {
    prompt->_housePurchaseTrigger = this;  // one prompt serves every marker of the level
    prompt->Show(HouseIndex);
  }
  else
    ConsoleLog::Log("[House Purchase Trigger] No purchase prompt", ConsoleLog::LogType::Error);
}

// ---- ShopDoor

void ShopDoor::OnPlayerTrigger(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (auto* data = RunState()) {
    data->FreeModeEnteredShop = 1;
    // The way back is a point beside the door, not the door itself: with the default offset, a
    // door at z = 10 stores z = 9.
    data->PlayerLastPosition = ReturnPosition();
  }
  GetSceneObject().SetActive(false);
  LoadSingle(Scene, "[Shop Door] ");
}

// ---- TeleportToOtherScene

void TeleportToOtherScene::OnPlayerTrigger(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // Stored here and not in Teleport, so a teleport by button leaves the last position alone.
  if (auto* data = RunState()) data->PlayerLastPosition = Position();
  Teleport();
}

void TeleportToOtherScene::Teleport() {
  // Each target world loads the same build index, so SceneInfoId is what tells them apart and must
  // be set before the load.
  if (auto* data = RunState()) data->SceneInfoId = SceneId;
  GetSceneObject().SetActive(false);
  engine::SceneManager::LoadScene(kCityLevelBuildIndex, engine::LoadSceneMode::Single);
}

// ---- StartMissionTrigger

void StartMissionTrigger::Start() {
  engine::SceneObject* self = &GetSceneObject();
  Signals::ListenWhile<Signals::MissionStartedSignal>(*this, [self] { self->SetActive(false); });
  // The handler holds a Ref and tests it, so a signal that comes after the marker is gone does
  // nothing.
  auto reset = [ref = engine::Ref<StartMissionTrigger>(this)] {
    if (ref) ref->ResetTrigger();
  };
  Signals::ListenWhile<Signals::MissionCompletedSignal>(*this, reset);
  Signals::ListenWhile<Signals::StartMissionCanceledSignal>(*this, reset);
  Signals::ListenWhile<Signals::FreeRoamStartedSignal>(*this, reset);
  // Hidden only after subscribing; the marker first shows through UpdatePosition or a reset.
  GetSceneObject().SetActive(false);
}

void StartMissionTrigger::UpdatePosition(const engine::Vec3& position) {
  GetTransform().SetPosition(position);
  // Placed where the bike already stands (a cancelled start puts it back at the set's
  // start): it waits for the bike to leave, or the start panel would reopen at once.
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    const engine::Vec3 half = box->Size() * 0.5f;
    for (BikeEntity* bike : engine::FindObjectsOfType<BikeEntity>()) {
      const engine::Vec3 d = bike->GetTransform().Position() - (position + box->Center());
      // A box 4 wide has half.x = 2, so a bike 1.5 from its centre on x counts as inside. The
      // height test allows 1 more. The flag is only cleared here; OnTriggerExit sets it again.
      if (std::abs(d.x) <= half.x && std::abs(d.y) <= half.y + 1 && std::abs(d.z) <= half.z) _playerLeft = false;
    }
  }
  // Shown after the overlap test, so _playerLeft is already right if activation reports the bike
  // as entering.
  GetSceneObject().SetActive(true);
  // Runs after the move, so the minimap marker picks up the new place.
  for (const auto& c : GetSceneObject().Components())
    if (auto* point = dynamic_cast<Seams::IMinimapPoint*>(c.get())) point->UpdatePointPosition();
}

void StartMissionTrigger::ResetTrigger() {
  // Several of the reset signals may come close together. Killing the pending call leaves one,
  // timed from the last signal.
  _reset.Kill();
  // A tween, not a routine: the marker is inactive while it waits.
  _reset = engine::Tweens::DelayedCall(kResetSeconds, [ref = engine::Ref<StartMissionTrigger>(this)] {
    if (ref) ref->GetSceneObject().SetActive(true);
  });
}

void StartMissionTrigger::OnDestroy() { _reset.Kill(); }

void StartMissionTrigger::OnTriggerExit(engine::Collider&) { _playerLeft = true; }

void StartMissionTrigger::OnPlayerTrigger(engine::Collider&) {
  if (!_playerLeft) return;
  // Cleared before the start, so further colliders of the same bike are ignored until an exit.
  _playerLeft = false;
  StartMission();
}

void StartMissionTrigger::StartMission() {
  auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>();
  // With no loop the marker stays visible, but needs an exit before it can fire again.
  if (!loop) return;
  Systems::DeliveryMissionSystem* story = nullptr;
  if (loop->TryGetSystem(story)) story->ShowMissionStart();
  Systems::BikeMovementSystem* movement = nullptr;
  if (loop->TryGetSystem(movement)) movement->StopBike();
  // A cancelled start brings the marker back through ResetTrigger.
  GetSceneObject().SetActive(false);
}

}  // namespace Game::Entities
