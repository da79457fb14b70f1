/*
 * Runs an endless chain of delivery legs, driven by scene-bus signals and by Tick. The constructor
 * draws the points, builds the first legs and shows the start panel. StartMission sets OnMission,
 * and Tick then runs the Current leg until it is done; EndMission adds its reward to the host's
 * pot, prepares the next leg and shows the continue panel. Deliveries raise the run level and
 * multiplier that this payout uses. A crash pays the pot and sets _ended, after which StartMission
 * refuses. While OnMission is false, ticks, deliveries and crashes are ignored.
 */
#include "city/cops/CopMissionSystem.h"

#include <algorithm>
#include <cmath>

#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionBikeSeams.h"
#include "bike/seams/MissionSignals.h"
#include "city/cops/CopEscapedCapturedPresenter.h"
#include "city/cops/CopMissionHost.h"
#include "city/cops/CopSignals.h"
#include "city/missions/MissionCanvas.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionServices.h"
#include "city/missions/RandomMissionSystem.h"
#include "city/traffic/TrafficController.h"
#include "engine/core/Format.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/GameData.h"

namespace Game::Systems {

using Missions::DeliveryMission;
using Missions::MissionConfigObject;
using Presenters::MissionCanvas;
using taConsole::ConsoleLog;

namespace {

constexpr int kCityLevelBuildIndex = 6;

Cops::CopEscapedCapturedPresenter* ChaseHud() { return taJect::Container::Find<Cops::CopEscapedCapturedPresenter>(); }

}  // namespace

CopMissionSystem::CopMissionSystem(Entities::CopMissionControllerEntity& controller) : _controller(controller) {
  _countTime = true;
  _counterToCopLevelLimit = 3;
  _currentMultiplier = 1;
  // The count starts at 1, so it is the number of the delivery under way; finished deliveries are
  // one fewer.
  SetDeliveryCount(1);
  if (auto* bus = Signals::SceneBus()) {
    bus->Listen<Signals::StartNextMissionSignal>([this] { StartMission(); });
    bus->Listen<Signals::StartMissionCanceledSignal>([this] { OnStartMissionCancelled(); });
    bus->Listen<Signals::PackageCollectedSignal>([this] { OnPackageCollected(); });
    bus->Listen<Signals::PackageDeliveredSignal>([this] { OnPackageDelivered(); });
    bus->Listen<Signals::MissionToFreeRoamSignal>([this] { GoToFreeRoam(); });
    bus->Listen<Signals::MissionQuitToMenuSignal>([this] { QuitToMenu(); });
    bus->Listen<Signals::MissionLoadNextSignal>([this] { LoadNextMissionAndProgress(); });
    bus->Listen<Signals::BikeCrashedSignal>([this] { OnBikeCrashed(); });
    bus->Listen<Signals::GamePausedSignal>([this] { OnGamePaused(); });
    bus->Listen<Signals::GameResumedSignal>([this] { OnGameResumed(); });
  }
  // A cop run has no end to skip to.
  if (auto* console = taConsole::TaConsole::Instance()) {
    console->SubscribeMethod("endMission", controller, [] {});
    console->SubscribeMethod("goToPickup", controller, [this] { GoToPickup(); });
  }
  if (auto* bus = Signals::SceneBus())
    bus->Listen<Signals::BikeInitializedSignal>([this] { MoveBikeToMissionStartPosition(); });
  // The order matters: LoadMission pairs the points drawn here into legs, and ShowMissionStart
  // takes the first of those legs.
  DrawPoints();
  LoadMission();
  ShowMissionStart();
}

CopMissionSystem::~CopMissionSystem() = default;

float CopMissionSystem::MultiplierForRunLevel(int runLevel) {
  // Level 0, before the start, and level 1 both give 1. Level 3 gives 0.5 * 3 + 0.5 = 2, and
  // levels above 5 are held at 3.
  return runLevel <= 1 ? 1.f : 0.5f * static_cast<float>(std::min(runLevel, kMaxRunLevel)) + 0.5f;
}

std::string CopMissionSystem::FormatRunTime(float seconds) {
  // Negative, infinite and NaN times become 0, since casting a non-finite float to an integer is
  // undefined. Fractions are dropped: 3725.9 s gives 3725, that is 62 minutes and 5 seconds, shown
  // as 02:05.
  long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  return engine::Format("{0,0:00}:{1,0:00}", static_cast<int>((total / 60) % 60), static_cast<int>(total % 60));
}

std::string CopMissionSystem::RunTime() const { return FormatRunTime(_runTime); }

std::string CopMissionSystem::MoneyGained() const { return engine::Format("{0:C0}", CurrentCash()); }

void CopMissionSystem::DrawPoints() {
  auto* host = _controller.Get();
  if (!host) return;
  using Missions::FindCheckpointsOfType;
  using Missions::MissionCheckpointContent;
  using Missions::MissionCheckpointType;
  host->Pickups.clear();
  host->Deliveries.clear();
  for (auto* p : FindCheckpointsOfType::GetList(MissionCheckpointType::Pickup, MissionCheckpointContent::Criminal, kPoints))
    host->Pickups.emplace_back(p);
  // The houses are chosen by their distance from the first pickup. Without one the delivery list
  // stays empty and LoadMission refuses the run.
  if (host->Pickups.empty() || !host->Pickups[0]) return;
  for (auto* d : FindCheckpointsOfType::GetListDistanced(MissionCheckpointType::Delivery, MissionCheckpointContent::House,
                                                        kPoints, kHouseDistance, *host->Pickups[0]))
    host->Deliveries.emplace_back(d);
}

int CopMissionSystem::LegShare(int total) const {
  auto* host = _controller.Get();
  // Splits a run total over the houses, rounding up: 1000 over 3 houses is 334 each. With no host
  // or no houses the divisor is 1, which avoids a division by zero.
  float count = host && !host->Deliveries.empty() ? static_cast<float>(host->Deliveries.size()) : 1.f;
  return CeilToInt(static_cast<float>(total) / count);
}

void CopMissionSystem::LoadMission() {
  auto* host = _controller.Get();
  _levelMissions.clear();
  MissionData = Missions::RandomMissionData{};
  MissionData.MissionCount = -1;
  MissionData.MissionName = "Entrega Perigosa - Fuga!";
  MissionData.MissionDescription = "Faça a entrega enquanto foge dos Tiras!";
  MissionData.CurrencyReward = Missions::CalculateRandomMissionRewards::GetSoftCurrencyRewardCopMission();
  MissionData.ExperienceReward = Missions::CalculateRandomMissionRewards::GetExperienceRewardCopMission();
  if (!host) return;
  if (!host->Pickups.empty() && host->Pickups[0])
    ConsoleLog::Log("[Cop Mission] Configuring Mission for Content: " + Missions::ContentName(host->Pickups[0]->Content));
  // Only legs that have both a pickup and a house.
  size_t legs = std::min(host->Deliveries.size(), host->Pickups.size());
  // Leaving _levelMissions empty is what refuses the run: FirstLeg then gives no Current, and
  // StartMission returns without one.
  if (legs == 0) {
    ConsoleLog::Log(std::string("[Cop Mission] No ") + (host->Pickups.empty() ? "criminal pickup" : "house") +
                        " points: no run",
                    ConsoleLog::LogType::Error);
    return;
  }
  if (!host->GenericMissionCheckpoint) {
    ConsoleLog::Log("[Cop Mission] No leg template", ConsoleLog::LogType::Error);
    return;
  }
  _levelMissions = Missions::BuildGeneratedLegs(host->GenericMissionCheckpoint, host->GetTransform(), host->Pickups,
                                                host->Deliveries, LegShare(MissionData.CurrencyReward),
                                                LegShare(MissionData.ExperienceReward), "[Cop Mission] ");
}

void CopMissionSystem::ShowMissionStart() {
  auto* host = _controller.Get();
  if (!host) return;
  Missions::ResetPot(*host);
  Current = FirstLeg(_levelMissions);
  if (!Current) return;  // refused, logged by LoadMission
  if (auto* canvas = Canvas()) canvas->ShowStartPanel(Current, MissionData);
}

void CopMissionSystem::MoveBikeToMissionStartPosition() {
  if (auto* host = _controller.Get()) MoveBikeToFirstPickup(host->Pickups, StartingPosition);
}

void CopMissionSystem::StartMission() {
  auto* host = _controller.Get();
  if (!host || !Current || _ended) return;  // a run that ended stays over until the level reloads
  if (auto* traffic = taJect::Container::Find<taTraffic::TrafficController>())
    traffic->MaxCarCount = 3;  // at most three cars in the way of a chase
  OnMission = true;
  if (auto* bus = Signals::SceneBus()) {
    // The leg is put into the signal before the trigger, so that listeners can read it.
    bus->GetOrCreate<Signals::MissionStartedSignal>().Mission = Current.get();
    bus->Trigger<Signals::MissionStartedSignal>();
  }
  // Only the first start of the run goes through here: it sets run level 1 and sends the rider to
  // fetch the package. Later starts fall through to the part below.
  if (!ShowedFirst) {
    _runLevel = 1;
    ShowedFirst = true;
    if (auto* canvas = Canvas()) canvas->ShowGetPanel(Current);
    auto index = static_cast<size_t>(host->CurrentMissionIndex);
    if (index < _levelMissions.size())
      if (auto* config = _levelMissions[index].Get()) config->Setup();
    ConsoleLog::Log("[Cop Mission Controller] Invoking OnMissionStarted");
    return;
  }
  // Every later leg starts with the criminal package still on the bike.
  OnPackageCollected();
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get()))
    if (auto* pickup = leg->Pickup.Get()) pickup->GetSceneObject().SetActive(false);
}

void CopMissionSystem::GoToPickup() {
  auto* leg = dynamic_cast<DeliveryMission*>(Current.get());
  auto* bike = taJect::Container::Find<Seams::IMissionBikeController>();
  // Refused unless a leg is running whose package is still to be fetched, so in practice this
  // serves the first leg.
  if (!OnMission || !leg || leg->PlayerHasPackage || !leg->Pickup || !bike) {
    ConsoleLog::Log("[Cop Mission] No package to go to", ConsoleLog::LogType::Warning);
    return;
  }
  // The bike is put 1.2 units below the pickup's own position: a pickup at height 5 places it at
  // 3.8.
  bike->MoveBike(leg->Pickup->GetTransform().Position() + engine::Vec3{0, -1.2f, 0});
  bike->RotateBike({0, 0, 0});
}

void CopMissionSystem::OnPackageCollected() {
  // Reached by signal when the package is picked up and by a direct call from StartMission on
  // later legs, so the pickup signal below goes out again for each leg.
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get())) leg->CollectPackage();
  Signals::TriggerOnBus<Signals::CopDeliveryPickupSignal>();
  if (auto* hud = ChaseHud()) hud->Show();
}

void CopMissionSystem::OnPackageDelivered() {
  if (!OnMission) return;
  SetDeliveryCount(DeliveryCount() + 1);
  _counterToCopLevel += 1;
  // The first two deliveries only count up. The third resets the counter and takes the level from
  // 1 to 2, so the multiplier becomes 1.5; the twelfth reaches level 5 and a multiplier of 3.
  // After that every third delivery still sends the progress signal, but the level stays.
  if (_counterToCopLevel >= _counterToCopLevelLimit) {
    _counterToCopLevel = 0;
    _runLevel = std::min(_runLevel + 1, kMaxRunLevel);
    _currentMultiplier = MultiplierForRunLevel(_runLevel);
    if (auto* hud = ChaseHud()) hud->UpdateMultiplier(_currentMultiplier);
    Signals::TriggerOnBus<Signals::CopDeliveryProgressSignal>();
  }
  // Done last, so that the level and multiplier are already raised when this leg is paid out.
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get())) leg->DeliverPackage();
}

void CopMissionSystem::Tick() {
  if (!OnMission || !Current) return;
  // Pausing clears _countTime, which holds the run time still; the leg itself is still run below.
  if (_countTime) _runTime += engine::Time::DeltaTime();
  if (RunLeg(*Current)) EndMission();
}

void CopMissionSystem::EndMission() {
  // Progress comes first because it replaces Current: the continue panel is then given the next
  // leg, not the one just finished.
  ProgressMission();
  Signals::TriggerOnBus<Signals::ProgressMissionSignal>();
  if (auto* canvas = Canvas()) canvas->ShowContinuePanel(Current);
}

bool CopMissionSystem::ProgressMission() {
  auto* host = _controller.Get();
  if (!host) return false;
  // The payout must come before the index moves on and Current is replaced, since it reads both
  // for the finished leg. With Override set, nothing is added to the pot.
  if (!host->Override) AddRewardsToPot();
  host->CurrentMissionIndex += 1;
  if (host->Pickups.empty() || !host->Pickups[0] || host->Deliveries.empty()) return false;
  // The next leg: the criminal pickup again, to a house of the run's at random.
  auto* pickup = host->Pickups[0].Get();
  // With three houses the index is 0, 1 or 2. The draw ignores the last house, so the same one can
  // come up twice running.
  auto* house = host->Deliveries[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(host->Deliveries.size())))].Get();
  if (!house) return false;
  auto* config = Missions::BuildGeneratedLeg(
      host->GenericMissionCheckpoint, host->GetTransform(), host->CurrentMissionIndex, pickup->Content,
      LegShare(MissionData.CurrencyReward), LegShare(MissionData.ExperienceReward), pickup->GetTransform().Position(),
      house->GetTransform().Position(), "[Cop Mission] ");
  if (!config) return false;
  _levelMissions.emplace_back(config);
  config->Setup();
  // The package is already on the bike for this leg, so its pickup is not shown.
  if (auto* p = config->Pickup.Get()) p->GetSceneObject().SetActive(false);
  Current = std::make_shared<DeliveryMission>(*config, config->Info);
  return true;
}

void CopMissionSystem::AddRewardsToPot() {
  auto* host = _controller.Get();
  if (!host || !Current) return;
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  // An index past the built legs falls back to the first one; if that has no config either, the
  // reward comes from Current.
  if (index >= _levelMissions.size()) index = 0;
  std::shared_ptr<Missions::MissionReward> r =
      index < _levelMissions.size() && _levelMissions[index] ? _levelMissions[index]->Reward : Current->Reward;
  if (!r) r = std::make_shared<Missions::MissionReward>();
  float wheelie = 0;
  if (auto* bike = taJect::Container::Find<Entities::BikeEntity>()) wheelie = bike->WheelieTime;
  // The multiplier in force after the delivery: the one that raised the level pays more already.
  host->SoftCurrencyReward += static_cast<int>(_currentMultiplier * static_cast<float>(r->SoftCurrencyReward));
  // Only the soft currency is multiplied. With a share of 101 and a multiplier of 1.5 the line
  // above adds 151, the fraction being dropped, while these rewards go in as they are.
  host->HardCurrencyReward += r->HardCurrencyReward;
  host->ExperienceReward += r->ExperienceReward;
  host->BonusCash += Current->CalculateBonusCash(wheelie, static_cast<float>(r->SoftCurrencyReward));
  host->ElapsedTime += static_cast<float>(Current->Info.MissionTimeLimitInSeconds) - Current->Time;
  // Set before the HUD call, because MoneyGained formats the current cash.
  SetCurrentCash(host->BonusCash + host->SoftCurrencyReward);
  if (auto* hud = ChaseHud()) hud->UpdateMoneyGained(MoneyGained());
}

void CopMissionSystem::ClearCopsAndBarriers() { Signals::TriggerOnBus<Signals::CopsClearSignal>(); }

void CopMissionSystem::OnBikeCrashed() {
  if (!OnMission) return;  // before the start or after the end of the run
  ConsoleLog::Log("[Cop Mission] Caught after " + std::to_string(DeliveryCount() - 1) + " deliveries in " + RunTime());
  if (auto* canvas = Canvas()) canvas->ShowCopCaughtPanel();
  // A second crash signal now returns at the top, so the pot is paid only once.
  OnMission = false;
  _ended = true;
  ClearCopsAndBarriers();
  auto* host = _controller.Get();
  if (host) PayPot(host->SoftCurrencyReward + host->BonusCash, host->HardCurrencyReward, host->ExperienceReward);
  ProgressMissionOnSaveData();
  Signals::TriggerOnBus<Signals::MissionCompletedSignal>();
}

// Shows the pot's figures and closes the run, but does not pay: paying is done in OnBikeCrashed.
void CopMissionSystem::FinishMission() {
  if (auto* canvas = Canvas(); canvas && _controller) {
    auto& host = *_controller.Get();
    canvas->ShowCopEndPanel(host.ElapsedTime, host.BonusCash, host.ExperienceReward, host.SoftCurrencyReward,
                            host.HardCurrencyReward);
  }
  OnMission = false;
  _ended = true;
  ClearCopsAndBarriers();
  ProgressMissionOnSaveData();
  Signals::TriggerOnBus<Signals::MissionCompletedSignal>();
}

void CopMissionSystem::ProgressMissionOnSaveData() {
  if (auto* saves = Saves()) saves->Save();
}

void CopMissionSystem::LoadNextMissionAndProgress() {
  Code::GlobalControllers::GameData* data = nullptr;
  if (taJect::Container::TryResolvePermanent(data) && data) {
    // Written to the permanent game data before the reload, so that the choice of a cop run is
    // there for the level loaded next.
    data->MissionType = Missions::MissionType::Cop;
    data->RandomMissionSpawnIndex = 0;
  }
  // Saves only when something asked for it, and clears the mark first so that the same request is
  // not served twice.
  if (auto* saves = Saves(); saves && saves->MarkedToSave()) {
    saves->SetMarkedToSave(false);
    saves->Save();
  }
  // As on any level exit: the bike's progress is written, the scene bindings go.
  Signals::TriggerOnBus<Signals::Levels::ExitLevelSignal>();
  // Cleared only after the exit signal, so that its listeners can still find their services in the
  // container.
  taJect::Container::ClearAllBindings();
  engine::SceneManager::LoadScene(kCityLevelBuildIndex);
}

void CopMissionSystem::GoToFreeRoam() {
  // The legs' scene objects are destroyed before the list that refers to them is emptied.
  // Resetting Current below then keeps Tick from running a leg.
  for (auto& config : _levelMissions)
    if (auto* c = config.Get()) engine::Destroy(c->GetSceneObject());
  _levelMissions.clear();
  if (auto* loop = taJect::Container::Find<Level::LevelUpdateSystem>()) loop->TogglePause(false);
  OnMission = false;
  Current.reset();
  Signals::TriggerOnBus<Signals::FreeRoamStartedSignal>();
}

}  // namespace Game::Systems
