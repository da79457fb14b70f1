/*
 * Runs a random delivery from the drawn points to the payout, driven by bus signals and by Tick.
 * The constructor draws points, builds the legs and shows the start panel; StartMission then sets
 * OnMission, which lets Tick run the current leg. When a leg ends, EndMission adds it to the
 * host's pot and either moves on to the next leg or pays the pot out. The points, the leg index
 * and the pot live on the host, so the methods check that reference before using it.
 */
#include "city/missions/RandomMissionSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerLevelSystem.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionBikeSeams.h"
#include "city/missions/MissionCanvas.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionMarkers.h"
#include "city/missions/MissionServices.h"
#include "bike/seams/MissionSignals.h"
#include "city/missions/RandomMissionHost.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/ServicesController.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerWallet.h"

namespace Game::Missions {

namespace {
// Indexed by the value of MissionContentMain, so the order must follow the enum; both lookups
// below stop at 6.
constexpr const char* kContentMainNames[] = {"Aleatorio", "Lanche", "Acai", "Agua", "Gas", "Criminal"};
}

std::string ContentMainName(MissionContentMain content) {
  int i = static_cast<int>(content);
  return i >= 0 && i < 6 ? kContentMainNames[i] : "";
}

// On an unknown name content keeps the value the caller gave it.
bool ContentMainFromName(const std::string& name, MissionContentMain& content) {
  auto lower = [](std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (int i = 0; i < 6; ++i)
    if (lower(name) == lower(kContentMainNames[i])) {
      content = static_cast<MissionContentMain>(i);
      return true;
    }
  return false;
}

MissionConfigObject* BuildGeneratedLeg(const engine::Prefab& legTemplate, engine::Transform& parent, int number,
                                       MissionCheckpointContent content, int soft, int xp, const engine::Vec3& pickup,
                                       const engine::Vec3& delivery, const std::string& tag) {
  auto& object = engine::Instantiate(legTemplate, &parent);
  auto* config = object.GetComponent<MissionConfigObject>();
  if (!config) {
    taConsole::ConsoleLog::Log(tag + "The leg template has no MissionConfigObject", taConsole::ConsoleLog::LogType::Error);
    // The instance already exists under parent, so it is removed before giving up.
    engine::Destroy(object);
    return nullptr;
  }
  MissionInfo info;
  info.MissionNumber = number;
  info.MissionTimeLimitInSeconds = Systems::RandomMissionSystem::kLegTimeLimitInSeconds;
  info.MissionDistanceInMeters = 0;
  info.PickupItemName = GetPickupItemName::Get(content);
  info.SkipShowGet = false;
  info.SkipShowCollected = false;
  info.SkipShowDelivered = true;
  info.IsCheckpoint = false;
  info.Content = content;
  config->Info = info;
  // Each leg gets its own reward object; AddRewardsToPot later reads it through the config.
  auto reward = std::make_shared<MissionReward>();
  reward->SoftCurrencyReward = soft;
  reward->HardCurrencyReward = 0;
  reward->ExperienceReward = xp;
  config->Reward = reward;
  if (auto* d = config->Delivery.Get()) d->GetTransform().SetPosition(delivery);
  if (auto* p = config->Pickup.Get()) p->GetTransform().SetPosition(pickup);
  return config;
}

std::vector<engine::Ref<MissionConfigObject>> BuildGeneratedLegs(
    const engine::Prefab& legTemplate, engine::Transform& parent,
    const std::vector<engine::Ref<GenericMissionCheckpoint>>& pickups,
    const std::vector<engine::Ref<GenericMissionCheckpoint>>& deliveries, int soft, int xp, const std::string& tag) {
  std::vector<engine::Ref<MissionConfigObject>> legs;
  size_t count = std::min(pickups.size(), deliveries.size());
  for (size_t i = 0; i < count; ++i) {
    auto* pickup = pickups[i].Get();
    auto* delivery = deliveries[i].Get();
    // A pair that lost a point is skipped but still uses up its number: if pair 0 is gone, pair 1
    // becomes legs[0] with MissionNumber 1.
    if (!pickup || !delivery) continue;
    auto* config = BuildGeneratedLeg(legTemplate, parent, static_cast<int>(i), pickup->Content, soft, xp,
                                     pickup->GetTransform().Position(), delivery->GetTransform().Position(), tag);
    // The template is the same for every pair, so the remaining ones would fail too.
    if (!config) break;
    legs.emplace_back(config);
  }
  return legs;
}

}  // namespace Game::Missions

namespace Game::Systems {

using Missions::DeliveryMission;
using Missions::MissionConfigObject;
using Presenters::MissionCanvas;
using taConsole::ConsoleLog;

namespace {


std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

RandomMissionSystem::RandomMissionSystem(Entities::RandomMissionControllerEntity& controller)
    : _controller(controller) {
  // The count starts at 1 and OnPackageDelivered raises it by one per delivery.
  SetDeliveryCount(1);
  // With Override set, or without GameData, the host keeps the category and length it already has.
  if (!controller.Override) {
    Code::GlobalControllers::GameData* data = nullptr;
    if (taJect::Container::TryResolvePermanent(data) && data) {
      controller.Content = data->RandomMissionCheckpointContent;
      controller.Lenght = data->RandomMissionLength;
    }
  }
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
  if (auto* bus = Signals::SceneBus())
    bus->Listen<Signals::BikeInitializedSignal>([this] { MoveBikeToMissionStartPosition(); });
  // The order matters: LoadMission pairs the points drawn here, and ShowMissionStart takes the
  // first leg from what LoadMission built.
  DrawPoints();
  LoadMission();
  ShowMissionStart();
}

RandomMissionSystem::~RandomMissionSystem() = default;

// Refills both lists from scratch. The category steers only the pickups; deliveries always ask for
// House content. Either list can come back shorter than Lenght, so the two sizes may differ.
void RandomMissionSystem::DrawPoints() {
  auto* host = _controller.Get();
  if (!host) return;
  using Missions::FindCheckpointsOfType;
  using Missions::MissionCheckpointType;
  host->Pickups.clear();
  host->Deliveries.clear();
  for (auto* p : FindCheckpointsOfType::GetList(MissionCheckpointType::Pickup, host->Content, host->Lenght))
    host->Pickups.emplace_back(p);
  for (auto* d : FindCheckpointsOfType::GetList(MissionCheckpointType::Delivery,
                                               Missions::MissionCheckpointContent::House, host->Lenght))
    host->Deliveries.emplace_back(d);
}

void RandomMissionSystem::LoadMission() {
  auto* host = _controller.Get();
  // Cleared before any early return, so a refused mission leaves no legs and ShowMissionStart
  // finds no Current.
  _levelMissions.clear();
  MissionData = Missions::RandomMissionData{};
  if (!host) return;
  MissionData.MissionName = "Dia a Dia - " + Upper(Missions::ContentMainName(host->Content));
  MissionData.MissionDescription = "Faça as Entregas pela cidade!";
  MissionData.MissionCount = kAnnouncedDeliveries;
  MissionData.CurrencyReward = Missions::CalculateRandomMissionRewards::GetSoftCurrencyReward();
  MissionData.ExperienceReward = Missions::CalculateRandomMissionRewards::GetExperienceReward();
  if (!host->Pickups.empty() && host->Pickups[0])
    ConsoleLog::Log("[Random Mission] Configuring Mission for Content: " +
                    Missions::ContentName(host->Pickups[0]->Content));
  // One leg per delivery point that has a pickup to go with it.
  size_t legs = std::min(host->Deliveries.size(), host->Pickups.size());
  // This check also guarantees that the division by the number of deliveries below never divides
  // by zero.
  if (legs == 0) {
    ConsoleLog::Log("[Random Mission] No " + std::string(host->Deliveries.empty() ? "house" : "pickup") +
                        " points for " + Missions::ContentMainName(host->Content) + ": no mission",
                    ConsoleLog::LogType::Error);
    return;
  }
  if (!host->GenericMissionCheckpoint) {
    ConsoleLog::Log("[Random Mission] No leg template", ConsoleLog::LogType::Error);
    return;
  }
  // Shares are rounded up, so the legs together can pay slightly more than the announced total:
  // 100 over 3 deliveries gives 34 each, 102 in all. The float casts keep the fraction that
  // integer division would drop before rounding.
  const float count = static_cast<float>(host->Deliveries.size());
  const int soft = CeilToInt(static_cast<float>(MissionData.CurrencyReward) / count);
  const int xp = CeilToInt(static_cast<float>(MissionData.ExperienceReward) / count);
  _levelMissions = Missions::BuildGeneratedLegs(host->GenericMissionCheckpoint, host->GetTransform(), host->Pickups,
                                                host->Deliveries, soft, xp, "[Random Mission] ");
}

void RandomMissionSystem::ShowMissionStart() {
  auto* host = _controller.Get();
  if (!host) return;
  // The pot also holds CurrentMissionIndex, so this puts the host back on leg 0 to match the
  // Current chosen next.
  Missions::ResetPot(*host);
  Current = FirstLeg(_levelMissions);
  if (!Current) return;  // refused, logged by LoadMission
  if (auto* canvas = Canvas()) canvas->ShowStartPanel(Current, MissionData);
}

// Runs when the bike reports that it is initialized, and again after a redraw, because the first
// pickup has then changed.
void RandomMissionSystem::MoveBikeToMissionStartPosition() {
  if (auto* host = _controller.Get()) MoveBikeToFirstPickup(host->Pickups, StartingPosition);
}

void RandomMissionSystem::StartMission() {
  auto* host = _controller.Get();
  if (!host || !Current) return;
  // Only the current leg is set up here; ProgressMission sets up each later one when its turn
  // comes.
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  if (index < _levelMissions.size())
    if (auto* config = _levelMissions[index].Get()) config->Setup();
  ConsoleLog::Log("[Random Mission Controller] Invoking OnMissionStarted");
  OnMission = true;
  if (auto* bus = Signals::SceneBus()) {
    // Mission is filled in before the trigger so that listeners can read the leg. It is a plain
    // pointer; Current keeps the ownership.
    bus->GetOrCreate<Signals::MissionStartedSignal>().Mission = Current.get();
    bus->Trigger<Signals::MissionStartedSignal>();
  }
  if (auto* canvas = Canvas()) canvas->ShowGetPanel(Current);
}

void RandomMissionSystem::OnStartMissionCancelled() {
  OnMission = false;
  // The legs were instantiated under the host's transform, so the object switched off here is
  // their parent.
  if (auto* host = _controller.Get()) host->GetSceneObject().SetActive(false);
}

void RandomMissionSystem::OnPackageCollected() {
  // With no Current the cast yields null and the signal is ignored.
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get())) leg->CollectPackage();
}

// Only marks the delivery; the leg is closed in Tick, once RunLeg returns true.
void RandomMissionSystem::OnPackageDelivered() {
  if (auto* leg = dynamic_cast<DeliveryMission*>(Current.get())) leg->DeliverPackage();
  SetDeliveryCount(DeliveryCount() + 1);
}

void RandomMissionSystem::Tick() {
  if (!OnMission || !Current) return;
  if (RunLeg(*Current)) EndMission();
}

void RandomMissionSystem::EndMission() {
  // ProgressMission is more than a test: it banks the finished leg and advances the index. When it
  // returns true OnMission stays set, so Tick carries on with the new Current.
  if (ProgressMission()) {
    Signals::TriggerOnBus<Signals::ProgressMissionSignal>();
    if (auto* canvas = Canvas()) canvas->ShowContinuePanel(Current);
    return;
  }
  // The panel first: it shows the wheelie time before the payment resets it.
  if (auto* canvas = Canvas(); canvas && _controller) canvas->ShowEndPanel(*_controller.Get());
  OnMission = false;
  // Payment comes before the save so that the save includes it, and the completed signal goes out
  // last, when both are done.
  CollectMissionRewards();
  ProgressMissionOnSaveData();
  Signals::TriggerOnBus<Signals::MissionCompletedSignal>();
}

bool RandomMissionSystem::ProgressMission() {
  auto* host = _controller.Get();
  if (!host) return false;
  // Must run before the index moves, since AddRewardsToPot looks up the finished leg's reward by
  // CurrentMissionIndex. With Override set nothing enters the pot.
  if (!host->Override) AddRewardsToPot();
  host->CurrentMissionIndex += 1;
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  // With three legs the index goes from 0 to 1 and 2, each returning true; at 3 there is no leg
  // left and the mission ends.
  if (index < _levelMissions.size() && _levelMissions[index]) {
    MissionConfigObject& config = *_levelMissions[index];
    config.Setup();
    Current = std::make_shared<DeliveryMission>(config, config.Info);
    return true;
  }
  return false;
}

void RandomMissionSystem::AddRewardsToPot() {
  auto* host = _controller.Get();
  if (!host || !Current) return;
  // Time is what remains of the countdown: a 300 s leg finished with 180 s left took 120 s.
  float spent = static_cast<float>(Current->Info.MissionTimeLimitInSeconds) - Current->Time;
  // A late leg adds its time and a failure to the pot, but no money or XP.
  if (Current->FailedTime) {
    host->ElapsedTime += spent;
    host->FailedDeliveries += 1;
    return;
  }
  auto index = static_cast<size_t>(host->CurrentMissionIndex);
  // An index past the end falls back to the first leg's reward. Without a usable config the reward
  // of Current is taken, and a null one is replaced by a default MissionReward.
  if (index >= _levelMissions.size()) index = 0;
  std::shared_ptr<Missions::MissionReward> r =
      index < _levelMissions.size() && _levelMissions[index] ? _levelMissions[index]->Reward : Current->Reward;
  if (!r) r = std::make_shared<Missions::MissionReward>();
  float wheelie = 0;
  if (auto* bike = taJect::Container::Find<Entities::BikeEntity>()) wheelie = bike->WheelieTime;
  host->SoftCurrencyReward += r->SoftCurrencyReward;
  host->HardCurrencyReward += r->HardCurrencyReward;
  host->ExperienceReward += r->ExperienceReward;
  // The bonus is worked out from this leg's share of the money, not from the pot, and stays apart
  // in BonusCash until CollectMissionRewards adds it.
  host->BonusCash += Current->CalculateBonusCash(wheelie, static_cast<float>(r->SoftCurrencyReward));
  host->ElapsedTime += spent;
}

void RandomMissionSystem::CollectMissionRewards() {
  auto* host = _controller.Get();
  if (!host) return;
  // A pot of 102 money with 20 bonus cash is paid as 122.
  PayPot(host->SoftCurrencyReward + host->BonusCash, host->HardCurrencyReward, host->ExperienceReward);
}

void RandomMissionSystem::ProgressMissionOnSaveData() {
  if (auto* saves = Saves()) saves->Save();
}

void RandomMissionSystem::QuitToMenu() { LeaveToMenu(); }

void RandomMissionSystem::DestroyLegs() {
  for (auto& config : _levelMissions)
    if (auto* c = config.Get()) engine::Destroy(c->GetSceneObject());
  _levelMissions.clear();
}

void RandomMissionSystem::GoToFreeRoam() {
  DestroyLegs();
  if (auto* loop = taJect::Container::Find<Level::LevelUpdateSystem>()) loop->TogglePause(false);
  OnMission = false;
  // Without Current, Tick does nothing and NextObjectivePosition falls back to StartingPosition.
  Current.reset();
  Signals::TriggerOnBus<Signals::FreeRoamStartedSignal>();
}

// Repeats the constructor's sequence with fresh points, then moves the bike, which needs the new
// pickups. The new legs wait for StartNextMissionSignal.
void RandomMissionSystem::LoadNextMissionAndProgress() {
  // The finished mission's leg objects go (each next mission would add a set of them).
  DestroyLegs();
  DrawPoints();
  LoadMission();
  ShowMissionStart();
  MoveBikeToMissionStartPosition();
}

// Bound to the console command endMission. It bypasses ProgressMission, so the leg in progress
// adds nothing: what is shown and paid is the pot from the legs already finished.
void RandomMissionSystem::DebugCompleteMission() {
  auto* host = _controller.Get();
  if (!host) return;
  if (auto* canvas = Canvas()) canvas->ShowEndPanel(*host);
  OnMission = false;
  CollectMissionRewards();
  ProgressMissionOnSaveData();
  Signals::TriggerOnBus<Signals::MissionCompletedSignal>();
}

engine::Vec3 RandomMissionSystem::NextObjectivePosition() const {
  return Current ? Current->GetNextObjectivePosition() : StartingPosition;
}

}  // namespace Game::Systems
