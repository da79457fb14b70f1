/*
 * Runs a story set from loading to payout, driven by bus signals and by Tick. LoadMission picks
 * the set and builds one config object per leg; ShowMissionStart then clears the totals and
 * prepares the first leg, and StartMission sets it running. When a leg ends, its reward is pooled
 * in the controller entity and the next leg follows, or the pot is paid and the save advanced.
 * LoadFreeMode then clears the legs and loads the next set. The leg list, the chosen set and the
 * controller's CurrentMissionIndex are shared by these steps and must stay in step with each
 * other.
 */
#include "city/missions/DeliveryMissionSystem.h"

#include <cmath>
#include <exception>

#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionBikeSeams.h"
#include "bike/player/PlayerLevelSystem.h"
#include "framework/signals/SceneBus.h"
#include "city/missions/MissionAssets.h"
#include "city/missions/MissionCanvas.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionHosts.h"
#include "city/missions/MissionMarkers.h"
#include "city/missions/MissionSeams.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/ServicesController.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerWallet.h"

namespace Game::Systems {

using Missions::DeliveryMission;
using Missions::MissionConfigObject;
using Presenters::MissionCanvas;
using taConsole::ConsoleLog;

namespace {


// The first saved entry of the save record's LastChapter, or null.
Code::MainMenu::SavedMissions* SavedChapter(Code::MainMenu::LocalData& d) {
  // Both optionals are tested here because they are dereferenced in the loop.
  if (!d.SavedMissions || !d.LastChapter) return nullptr;
  for (auto& entry : *d.SavedMissions)
    if (entry.Chapter && *entry.Chapter == *d.LastChapter) return &entry;
  return nullptr;
}

}  // namespace

DeliveryMissionSystem::DeliveryMissionSystem(Entities::MissionControllerEntity& controller) : _controller(controller) {
  SetDeliveryCount(1);
  // An override takes its level from the controller and leaves the saved chapter and the missionId
  // setting unread.
  if (controller.OverrideMission) {
    _levelId = controller.LevelId;
    _chapterId = kDefaultChapter;
  } else if (auto* saves = Saves()) {
    ConsoleLog::Log("[Delivery Mission System] - Initializing Mission Controller Online...");
    // The default of -1 stands for no mission chosen, and the ride then begins in free roam unless
    // the controller already asks for a start on load.
    _levelId = engine::SettingsStore::GetInt("missionId", -1);
    _chapterId = saves->Data.LastChapter.value_or(kDefaultChapter);
    if (_levelId != -1) controller.StartMissionOnLevelLoad = true;
  } else {
    _chapterId = kDefaultChapter;
    _levelId = 0;
  }
  // Must come before the start panel or the trigger is set up below, since both need the chosen
  // set and its legs.
  LoadMission(_chapterId, _levelId);

  if (auto* bus = Signals::SceneBus()) {
    bus->Listen<Signals::StartNextMissionSignal>([this] { StartMission(); });
    bus->Listen<Signals::StartMissionCanceledSignal>([this] { OnStartMissionCancelled(); });
    bus->Listen<Signals::PackageCollectedSignal>([this] { OnPackageCollected(); });
    bus->Listen<Signals::PackageDeliveredSignal>([this] { OnPackageDelivered(); });
    bus->Listen<Signals::MissionToFreeRoamSignal>([this] { GoToFreeRoam(); });
    bus->Listen<Signals::MissionLoadNextSignal>([this] { LoadNextMissionAndProgress(); });
    bus->Listen<Signals::MissionQuitToMenuSignal>([this] { QuitToMenu(); });
  }
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod("endMission", controller, [this] { DebugCompleteMission(); });

  if (controller.StartMissionOnLevelLoad) {
    // The move waits for the bike's own signal instead of being made here in the constructor.
    if (auto* bus = Signals::SceneBus()) bus->Listen<Signals::BikeInitializedSignal>([this] { MoveBikeToMissionStartPosition(); });
    ShowMissionStart();
  } else {
    ShowFreeRoamStart();
    SetMissionStartTrigger();
  }
}

// Defined here, where MissionControllerEntity and MissionConfigObject are complete types; the
// header only declares their names.
DeliveryMissionSystem::~DeliveryMissionSystem() = default;

void DeliveryMissionSystem::LoadMission(const std::string& chapterId, int levelId) {
  auto* host = _controller.Get();
  _set = nullptr;
  // Drops the references without destroying the objects behind them, so a caller that replaces a
  // set has to destroy its legs first, as LoadFreeMode does.
  _levelMissions.clear();
  if (!host || !host->MissionLoader) {
    ConsoleLog::Log("[Delivery Mission System] No mission sets to load", ConsoleLog::LogType::Error);
    return;
  }
  const Missions::MissionSet* last = nullptr;
  for (const auto& set : host->MissionLoader->MissionSets) {
    if (set.Chapter != chapterId) continue;
    if (set.MissionSetId == levelId) {
      // Points into the loader's own list, so that list must not be changed or freed while the set
      // is in use.
      _set = &set;
      break;
    }
    last = &set;
  }
  // An unknown id falls back to the chapter's last listed set. With sets 1, 2 and 3, asking for 4
  // gives 3, so a finished chapter goes on offering its final set.
  if (!_set) _set = last;
  if (!_set) {
    ConsoleLog::Log("[Delivery Mission System] Chapter '" + chapterId + "' has no mission sets",
                    ConsoleLog::LogType::Error);
    return;
  }
  const auto& legs = _set->Missions;
  if (legs.empty()) return;  // rejected at load; kept safe here
  // A float, so that the divisions below keep their fraction until they are rounded up.
  const float count = static_cast<float>(legs.size());
  for (const auto& leg : legs) {
    if (!host->GenericMissionCheckpoint) break;
    auto& object = engine::Instantiate(host->GenericMissionCheckpoint, &host->GetTransform());
    auto* config = object.GetComponent<MissionConfigObject>();
    if (!config) {
      ConsoleLog::Log("[Delivery Mission System] The leg template has no MissionConfigObject",
                      ConsoleLog::LogType::Error);
      engine::Destroy(object);
      break;
    }
    config->Info = leg.Info;
    auto reward = std::make_shared<Missions::MissionReward>();
    // The set's soft currency is split evenly and rounded up: 100 over 3 legs gives 34 each, so
    // the whole set pays 102. Experience is split the same way, while hard currency is taken from
    // each leg's own reward.
    reward->SoftCurrencyReward = CeilToInt(static_cast<float>(_set->CurrencyReward) / count);
    reward->HardCurrencyReward = leg.Reward.HardCurrencyReward;
    reward->ExperienceReward = CeilToInt(static_cast<float>(_set->ExperienceReward) / count);
    config->Reward = reward;
    if (auto* d = config->Delivery.Get()) d->GetTransform().SetPosition(leg.DeliveryPosition);
    if (auto* p = config->Pickup.Get()) p->GetTransform().SetPosition(leg.PickupPosition);
    if (!leg.ExtraObjects.empty()) {
      if (auto* extra = engine::Instantiate(leg.ExtraObjects)) {
        // Kept hidden after creation, so the props of all the legs do not stand in the city at
        // once.
        extra->SetActive(false);
        config->ExtraObjects = extra;
      }
    }
    _levelMissions.emplace_back(config);
  }
}

void DeliveryMissionSystem::ShowMissionStart() {
  auto* host = _controller.Get();
  if (!host || !_set || _levelMissions.empty() || !_levelMissions[0]) return;
  // Every total is cleared, because the legs add to these fields and leftovers from an earlier run
  // would be paid again.
  host->SoftCurrencyReward = 0;
  host->HardCurrencyReward = 0;
  host->BonusCash = 0;
  host->ElapsedTime = 0;
  host->ExperienceReward = 0;
  host->FailedDeliveries = 0;
  host->CurrentMissionIndex = 0;
  host->MissionCount = static_cast<int>(_set->Missions.size());
  // StartMission does nothing without Current, so this method has to run before it.
  Current = std::make_shared<DeliveryMission>(*_levelMissions[0], _levelMissions[0]->Info);
  if (auto* canvas = Canvas()) canvas->ShowStartPanel(Current, *_set);
}

void DeliveryMissionSystem::ShowFreeRoamStart() {
  if (auto* canvas = Canvas()) canvas->ShowFreeRoamPanel();
}

void DeliveryMissionSystem::SetMissionStartTrigger() {
  if (_levelMissions.empty()) return;
  engine::Log::Info("[Mission Controller] Setting Start Trigger");
  PlaceStartTrigger();
}

void DeliveryMissionSystem::PlaceStartTrigger() {
  auto* host = _controller.Get();
  if (!host || !_set) return;
  auto* trigger = host->StartTrigger();
  if (!trigger) return;
  // If no marker has the set's spawn id, the trigger stays where it was.
  if (auto* marker = Missions::FindSpawnPosition(_set->SpawnPositionId))
    trigger->UpdatePosition(marker->GetTransform().Position());
}

void DeliveryMissionSystem::MoveBikeToMissionStartPosition() {
  if (_set) MoveBikeToSpawnMarker(_set->SpawnPositionId, StartingPosition);
}

void DeliveryMissionSystem::StartMission() {
  auto* host = _controller.Get();
  if (!host || !Current) return;
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  // The cast turns a negative index into a huge one, so this single comparison rejects both ends
  // of the range.
  if (index < _levelMissions.size())
    if (auto* config = _levelMissions[index].Get()) config->Setup();
  ConsoleLog::Log("[Mission Controller] Invoking OnMissionStarted");
  OnMission = true;
  if (auto* bus = Signals::SceneBus()) {
    // The mission is stored in the signal before the trigger, so listeners can read it from there.
    // The pointer is borrowed: ProgressMission replaces Current at the next leg, and LoadFreeMode
    // resets it.
    bus->GetOrCreate<Signals::MissionStartedSignal>().Mission = Current.get();
    bus->Trigger<Signals::MissionStartedSignal>();
  }
  if (auto* canvas = Canvas()) canvas->ShowGetPanel(Current);
}

void DeliveryMissionSystem::OnStartMissionCancelled() { PlaceStartTrigger(); }

void DeliveryMissionSystem::OnPackageCollected() {
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get())) leg->CollectPackage();
}

void DeliveryMissionSystem::OnPackageDelivered() {
  // Only informs the leg; the move to the next leg is made in Tick, once RunLeg returns true.
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get())) leg->DeliverPackage();
  SetDeliveryCount(DeliveryCount() + 1);
}

void DeliveryMissionSystem::Tick() {
  // OnMission stays false until StartMission, so the leg does not run while the start panel is
  // waiting for an answer.
  if (!OnMission || !Current) return;
  if (RunLeg(*Current)) EndMission();
}

void DeliveryMissionSystem::EndMission() {
  // While legs remain, OnMission stays true and the next leg runs from the following Tick, without
  // another StartMission.
  if (ProgressMission()) {
    Signals::TriggerOnBus<Signals::ProgressMissionSignal>();
    if (auto* canvas = Canvas()) canvas->ShowContinuePanel(Current);
    return;
  }
  OnMission = false;
  // Paid before the save advances, because the payout compares LastCompleted with this set's id.
  // The other way round, a first completion would look like a replay and its hard currency would
  // be lost.
  CollectMissionRewards();
  ProgressMissionOnSaveData();
  if (auto* canvas = Canvas(); canvas && _controller) canvas->ShowEndPanel(*_controller.Get());
  Signals::TriggerOnBus<Signals::MissionCompletedSignal>();
}

bool DeliveryMissionSystem::ProgressMission() {
  auto* host = _controller.Get();
  if (!host) return false;
  // Pooled before the index moves on, since the reward is looked up by the index of the leg just
  // finished. Override missions pool nothing.
  if (!host->OverrideMission) AddRewardsToPot();
  host->CurrentMissionIndex += 1;
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  // With three legs the index goes 0, 1, 2 and the call after the last leg finds 3, which returns
  // false and ends the set.
  if (index < _levelMissions.size() && _levelMissions[index]) {
    MissionConfigObject& config = *_levelMissions[index];
    config.Setup();
    Current = std::make_shared<DeliveryMission>(config, config.Info);
    return true;
  }
  return false;
}

int DeliveryMissionSystem::LastCompleted() const {
  auto* saves = Saves();
  if (!saves) return 0;
  auto* saved = SavedChapter(saves->Data);
  // With no entry the result is 0, so any set id above 0 counts as not yet completed.
  return saved ? saved->LastCompletedInChapter : 0;
}

void DeliveryMissionSystem::AddRewardsToPot() {
  auto* host = _controller.Get();
  if (!host || !Current) return;
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  std::shared_ptr<Missions::MissionReward> r =
      index < _levelMissions.size() && _levelMissions[index] ? _levelMissions[index]->Reward : Current->Reward;
  if (!r) r = std::make_shared<Missions::MissionReward>();
  // Time counts down, so a limit of 90 s with 30 s left gives 60 s spent.
  float spent = static_cast<float>(Current->Info.MissionTimeLimitInSeconds) - Current->Time;
  // A failed leg adds its time and one failure, then leaves before any currency or experience is
  // added.
  if (Current->FailedTime) {
    host->ElapsedTime += spent;
    host->FailedDeliveries += 1;
    return;
  }
  if (!Saves()) return;
  float wheelie = 0;
  if (auto* bike = taJect::Container::Find<Entities::BikeEntity>()) wheelie = bike->WheelieTime;
  int bonus = Current->CalculateBonusCash(wheelie, static_cast<float>(r->SoftCurrencyReward));
  // The set is new as long as its id is above the last completed one; otherwise this is a replay.
  if (LastCompleted() < _set->MissionSetId) {
    host->SoftCurrencyReward += r->SoftCurrencyReward;
    host->HardCurrencyReward += r->HardCurrencyReward;
    host->BonusCash += bonus;
  } else {
    // A replay pays three quarters rounded up: a leg worth 34 pays 26, as 25.5 goes up. It adds no
    // hard currency, while the experience below is added in full.
    host->SoftCurrencyReward += CeilToInt(0.75f * static_cast<float>(r->SoftCurrencyReward));
    host->BonusCash += CeilToInt(0.75f * static_cast<float>(bonus));
  }
  host->ExperienceReward += r->ExperienceReward;
  host->ElapsedTime += spent;
}

void DeliveryMissionSystem::CollectMissionRewards() {
  auto* host = _controller.Get();
  if (!host || !Saves() || !_set) return;
  ConsoleLog::Log(engine::Format("[Delivery Mission] {0}", host->ExperienceReward));
  // Diamonds only on the set's first completion.
  int diamonds = LastCompleted() < _set->MissionSetId ? host->HardCurrencyReward : 0;
  PayPot(host->SoftCurrencyReward + host->BonusCash, diamonds, host->ExperienceReward);
}

void DeliveryMissionSystem::ProgressMissionOnSaveData() {
  auto* host = _controller.Get();
  auto* saves = Saves();
  if (!saves || !host || !_set) return;
  int i = GetChapterId(saves->Data.LastChapter.value_or(""));
  if (i != -1) {
    auto& entry = (*saves->Data.SavedMissions)[static_cast<size_t>(i)];
    // Progress moves only forward, so replaying set 2 after set 5 leaves 5 in place. At least one
    // leg must be in time: of three legs, two failures still advance the chapter and three do not.
    if (entry.LastCompletedInChapter < _set->MissionSetId &&
        host->FailedDeliveries < static_cast<int>(_set->Missions.size()))
      entry.LastCompletedInChapter = _set->MissionSetId;
  }
  // Runs even when the entry did not change or the chapter has none.
  saves->Save();
}

int DeliveryMissionSystem::GetChapterId(const std::string& chapter) {
  auto* saves = Saves();
  if (!saves || !saves->Data.SavedMissions) return -1;
  const auto& list = *saves->Data.SavedMissions;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Chapter && *list[i].Chapter == chapter) return static_cast<int>(i);
  return -1;
}

void DeliveryMissionSystem::LoadFreeMode(bool teleportPlayer) {
  // The legs' props go with them (they stand at the scene's root; left behind, each
  // replay would add another set of them).
  for (auto& config : _levelMissions)
    if (auto* c = config.Get()) {
      // Destroyed ahead of the config object, because the reference to the props is held by that
      // object's component.
      if (auto* extra = c->ExtraObjects.Get()) engine::Destroy(*extra);
      engine::Destroy(c->GetSceneObject());
    }
  _levelMissions.clear();
  if (auto* loop = taJect::Container::Find<Level::LevelUpdateSystem>()) loop->TogglePause(false);
  OnMission = false;
  Current.reset();
  // Advanced in memory only, and whether or not the set was completed; LoadMission handles an id
  // past the chapter's end.
  _levelId += 1;
  LoadMission(_chapterId, _levelId);
  // Needs the set just loaded, as the trigger is placed at that set's spawn marker.
  SetMissionStartTrigger();
  Signals::TriggerOnBus<Signals::FreeRoamStartedSignal>();
  if (teleportPlayer) MoveBikeToMissionStartPosition();
}

void DeliveryMissionSystem::GoToFreeRoam() { LoadFreeMode(false); }
void DeliveryMissionSystem::LoadNextMissionAndProgress() { LoadFreeMode(true); }

void DeliveryMissionSystem::QuitToMenu() { LeaveToMenu(); }

void DeliveryMissionSystem::DebugCompleteMission() {
  auto* host = _controller.Get();
  if (!host) return;
  // Replaces the pooled experience, while currency already earned by finished legs is still paid.
  // The leg now running is not pooled, because ProgressMission is skipped.
  host->ExperienceReward = 100;
  if (auto* canvas = Canvas()) canvas->ShowEndPanel(*host);
  OnMission = false;
  CollectMissionRewards();
  ProgressMissionOnSaveData();
  Signals::TriggerOnBus<Signals::MissionCompletedSignal>();
}

engine::Vec3 DeliveryMissionSystem::NextObjectivePosition() const {
  // With no leg prepared, the set's starting position stands in as the objective.
  return Current ? Current->GetNextObjectivePosition() : StartingPosition;
}

}  // namespace Game::Systems
