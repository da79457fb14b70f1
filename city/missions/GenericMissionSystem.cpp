/*
 * Gives the mission systems their shared steps: a start that puts the bike on a marker and builds
 * the first leg, a per-frame countdown, a pay-out and an exit to the menu. Services and level
 * objects are looked up at each use and nothing is cached here, so a missing one skips its own
 * step. The save record is the shared state: PayPot changes it and writes it out, while
 * LeaveToMenu relies on the derived system's ProgressMissionOnSaveData.
 */
#include "city/missions/GenericMissionSystem.h"

#include <cmath>
#include <exception>

#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerLevelSystem.h"
#include "bike/seams/MissionBikeSeams.h"
#include "city/missions/Mission.h"
#include "city/missions/MissionCanvas.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionServices.h"
#include "city/missions/MissionMarkers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/ServicesController.h"
#include "framework/state/PlayerWallet.h"

namespace Game::Systems {

using taConsole::ConsoleLog;

namespace {
// Turns a failed resolve into null, so a caller can skip one service and still carry out its
// remaining steps.
template <class T>
T* Permanent() {
  try {
    return taJect::Container::ResolvePermanent<T>();
  } catch (const std::exception&) {
    return nullptr;  // logged by the container
  }
}
}  // namespace

Services::CloudSavingService* GenericMissionSystem::Saves() {
  Services::CloudSavingService* saves = nullptr;
  if (!taJect::Container::TryResolvePermanent(saves)) return nullptr;
  return saves;
}

Presenters::MissionCanvas* GenericMissionSystem::Canvas() { return taJect::Container::Find<Presenters::MissionCanvas>(); }

int GenericMissionSystem::CeilToInt(float v) {
  // The negated test is what catches NaN, since any comparison with NaN is false. Both guards must
  // precede the cast, because converting an out-of-range float to int is undefined.
  if (!(v > -2.1e9f)) return 0;  // NaN and far below
  if (v > 2.1e9f) return 2100000000;
  // 2.1 gives 3 and -2.5 gives -2.
  return static_cast<int>(std::ceil(v));
}

bool GenericMissionSystem::RunLeg(Missions::Mission& leg) {
  leg.Time -= engine::Time::DeltaTime();
  // Being late does not end the leg: the completion check still runs, so a late delivery finishes
  // too, with FailedTime left set for others to read.
  if (leg.Time <= 0) leg.FailedTime = true;
  if (!leg.CheckCompletion()) return false;
  ConsoleLog::Log("[Mission] Mission Finished! - Success!");
  // With a limit of 60 and 12.5 left this logs 47.5; finished 5 seconds late, Time is -5 and it
  // logs 65.
  ConsoleLog::Log(engine::Format("[Mission] Duration: {0}",
                                 static_cast<float>(leg.Info.MissionTimeLimitInSeconds) - leg.Time));
  return true;
}

void GenericMissionSystem::PayPot(int money, int diamonds, int xp) {
  auto* saves = Saves();
  if (!saves) return;
  auto& d = saves->Data;
  d.SoftCurrency += money;
  d.HardCurrency += diamonds;
  if (auto* wallet = Permanent<Code::GlobalControllers::PlayerWallet>())
    wallet->OperatePlayerCurrency(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, money);
  if (auto* levels = Permanent<PlayerLevelSystem>()) {
    // XP goes in before the four level fields are read back, otherwise the record would keep the
    // level from before this pot.
    levels->AddXp(xp);
    d.CurrentLevel = levels->CurrentLevel();
    d.CurrentXpAmount = levels->CurrentXpAmount();
    d.CurrentXpOnThisLevel = levels->CurrentXpOnThisLevel();
    d.XpToNextLevel = levels->XpToNextLevel();
  }
  // Saved only after currency and level are both in the record, so one write covers the whole pot.
  saves->Save();
  // Whatever shows or prices the wheelie time has to read it before the pot is paid.
  if (auto* bike = taJect::Container::Find<Entities::BikeEntity>()) bike->WheelieTime = 0;
  if (auto* services = Permanent<Code::Services::ServicesController>()) services->ReloadServices();
}

void GenericMissionSystem::MoveBikeToSpawnMarker(int markerId, engine::Vec3& startingPosition) {
  try {
    auto* marker = Missions::FindSpawnPosition(markerId);
    auto* bike = taJect::Container::Find<Seams::IMissionBikeController>();
    // Both are checked before the first move, so a missing marker does not leave the bike half
    // placed.
    if (!marker || !bike) return;
    bike->MoveBike(marker->GetTransform().Position());
    bike->RotateBike(marker->GetTransform().LocalEulerAngles());
    // Read back from the bike rather than copied from the marker, so it holds where the bike says
    // it is.
    startingPosition = bike->BikePosition();
  } catch (const std::exception&) {
  }
}

void GenericMissionSystem::MoveBikeToFirstPickup(
    const std::vector<engine::Ref<Missions::GenericMissionCheckpoint>>& pickups, engine::Vec3& startingPosition) {
  if (pickups.empty() || !pickups[0]) return;
  MoveBikeToSpawnMarker(pickups[0]->SpawnPositionIndex, startingPosition);
}

std::shared_ptr<Missions::Mission> GenericMissionSystem::FirstLeg(
    const std::vector<engine::Ref<Missions::MissionConfigObject>>& legs) {
  if (legs.empty() || !legs[0]) return nullptr;
  return std::make_shared<Missions::DeliveryMission>(*legs[0], legs[0]->Info);
}

void GenericMissionSystem::LeaveToMenu() {
  // Progress is stored first, while the level and its systems are still running.
  ProgressMissionOnSaveData();
  if (auto* loop = taJect::Container::Find<Level::LevelUpdateSystem>()) {
    Level::LevelExitSystem* exit = nullptr;
    if (loop->TryGetSystem(exit) && exit) exit->QuitToMenu();
  }
}

}  // namespace Game::Systems
