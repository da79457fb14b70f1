/*
 * Ties the spawned bike to the level: it starts the ride systems, publishes the bike to the
 * container and signals, and carries its progress between the save data and the ride. Start
 * configures the rider, builds the systems, loads SavedBikeData and only then announces the bike.
 * Update works on that in-memory record, and SaveBikeData copies it back to the matching owned
 * bikes. Bike may be null, so the code that uses it tests it first.
 */
#include "bike/player/BikeEntity.h"

#include <cmath>
#include <limits>

#include "bike/seams/BikeSignals.h"
#include "bike/player/BikeXpService.h"
#include "bike/player/LevelXp.h"
#include "bike/player/LoadBikeConfigSystem.h"
#include "bike/seams/RideSeams.h"
#include "bike/player/RideSystems.h"
#include "framework/signals/SceneBus.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/LevelSignals.h"

namespace Game::Entities {

using Code::MainMenu::SavedBike;
using Services::SaveService;
using taConsole::ConsoleLog;

BikeEntity::BikeEntity() = default;
BikeEntity::~BikeEntity() = default;

void BikeEntity::Awake() {
  if (!Bike) Bike = GetComponent<VelkoBike::VelkoBike>();
  taJect::Container::Bind<BikeEntity>().To(this);
  taJect::Container::Bind<Systems::Level::IRespawnTarget>().To(static_cast<Systems::Level::IRespawnTarget*>(this),
                                                                *this);
}

void BikeEntity::RegisterConsoleCommands() {
  auto* console = taConsole::TaConsole::Instance();
  if (!console) return;
  console->SubscribeMethod("bikeLevelUp", *this, [this] { BikeLevelUp(); });
  // Leaves the XP 3 short of the threshold: with 100 needed, it is set to 97.
  console->SubscribeMethod("bikeAlmostLevelUp", *this, [this] {
    if (SavedBikeData) SavedBikeData->CurrentBikeXp = SavedBikeData->BikeXpToNextLevel - 3;
  });
}

void BikeEntity::Start() {
  RegisterConsoleCommands();
  _movementSystem = std::make_shared<Systems::BikeMovementSystem>(*this);
  _bikeRideSystem = std::make_shared<Systems::BikeRideSystem>(*this);

  if (Bike) {
    Systems::LoadBikeConfigSystem config;
    config.Load(*Bike, Override, OverrideRiderId);
    // The rider comes out of the configuration step, so this must precede the RiderToggleSystem,
    // which takes Ragdoll in its constructor. Without a Bike, Ragdoll keeps its earlier value,
    // null by default.
    Ragdoll = config.Ragdoll();
  } else {
    ConsoleLog::Log("[Bike Entity] No bike controller on " + GetSceneObject().Name(), ConsoleLog::LogType::Error);
  }
  _riderToggleSystem = std::make_shared<Systems::RiderToggleSystem>(Ragdoll, *this);

  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>()) {
    loop->Subscribe(_movementSystem, *this);
    loop->Subscribe(_bikeRideSystem, *this);
    loop->Subscribe(_riderToggleSystem, *this);
  } else {
    ConsoleLog::Log("[Bike Entity] No level loop: the ride systems are not ticked", ConsoleLog::LogType::Error);
  }

  if (auto* traffic = taJect::Container::Find<Seams::ITrafficPlayerTarget>())
    traffic->SetPlayerTransform(&GetTransform());
  else
    ConsoleLog::Log("[Bike Entity] No road traffic to follow the bike", ConsoleLog::LogType::Normal);

  // This system is not subscribed to the level loop; the member holds it.
  _minimapSystem = std::make_shared<Systems::BikeMinimapSystem>(*this);

  if (Bike)
    _poseHandler = Bike->DoingPose.Add([] {
      Signals::TriggerOnBus<Signals::ChangeCameraSignal>();
      Signals::TriggerOnBus<Signals::BikePosedSignal>();
    });

  // Must run before the signal below, so that its listeners find SavedBikeData filled.
  LoadBikeData();

  if (auto* bus = Signals::SceneBus()) {
    auto& initialized = bus->GetOrCreate<Signals::BikeInitializedSignal>();
    // Entity is set before Invoke so that handlers can read it. Removing the signal afterwards
    // keeps this one-time announcement from staying on the bus.
    initialized.Entity = this;
    initialized.Invoke();
    bus->Remove(initialized);
  }

  Signals::ListenWhile<Signals::BikeCrashedSignal>(*this, [this] { SaveBikeData(); });
  Signals::ListenWhile<Signals::GamePausedSignal>(*this, [this] { SaveBikeData(); });
  Signals::ListenWhile<Signals::Levels::ExitLevelSignal>(*this, [this] { SaveBikeData(); });
  // Closing the game mid-ride keeps what this ride earned since the last save.
  _quitHandler = engine::Application::Get().Quitting.Add([this] { SaveBikeData(); });

  // Without a catalogue, or an entry for this model, the XP multiplier keeps its earlier value.
  Scriptables::BikeDataCatalogue* catalogue = nullptr;
  if (Bike && taJect::Container::TryResolvePermanent(catalogue) && catalogue)
    if (const auto* entry = catalogue->Find(Bike->NameCode)) {
      _bikeData = *entry;
      _bikeXpMultiplier = entry->BikeXpMultiplier;
    }
}

void BikeEntity::Update() {
  if (!SavedBikeData) return;
  BikeXpStep();
  // The total is rebuilt from the loaded base each frame, not added to itself, so no distance
  // counts twice: 120 km loaded and 3.5 km on the controller give 123.5, however many frames pass.
  if (Bike) KeepDistance(SavedBikeData->TotalDistanceDriven, _loadedDistance + Bike->TotalDistanceDriven);
}

// SetProgressNumber is tried on every call; the flag silences only repeated messages. Update and
// SaveBikeData share that flag, so a bad distance is reported once between them.
void BikeEntity::KeepDistance(double& field, double km) {
  if (Code::MainMenu::SetProgressNumber(field, km) || _reportedBadDistance) return;
  _reportedBadDistance = true;  // once a ride: the bike stays broken until it is put back
  ConsoleLog::Log("[Bike Entity] The distance driven is not a number; the last good distance is kept",
                  ConsoleLog::LogType::Error);
}

// The quit handler captures this object, so leaving it registered would let Quitting call into a
// destroyed component.
void BikeEntity::OnDestroy() {
  if (_quitHandler) engine::Application::Get().Quitting.Remove(_quitHandler);
  _quitHandler = 0;
}

void BikeEntity::LoadBikeData() {
  SavedBikeData = std::make_unique<SavedBike>();
  auto* save = SaveService();
  // Without a Bike the code is an empty string, here and in SaveBikeData.
  std::string code = Bike ? Bike->NameCode : std::string();
  if (save) {
    if (save->Data.OwnedBikes)
      for (const auto& owned : *save->Data.OwnedBikes) {
        // BikeId is optional, so it is checked before it is dereferenced. The loop does not stop
        // at a match: if two owned bikes share the code, the later one's progress is kept.
        if (!owned.BikeId || *owned.BikeId != code) continue;
        ConsoleLog::Log("[Bike Entity] Loading Bike Data Online...", ConsoleLog::LogType::Normal);
        ConsoleLog::Log("[Bike Entity] " + std::to_string(owned.CurrentBikeLevel), ConsoleLog::LogType::Normal);
        SavedBikeData->CurrentBikeLevel = owned.CurrentBikeLevel;
        SavedBikeData->CurrentBikeXp = owned.CurrentBikeXp;
        SavedBikeData->BikeTotalXp = owned.BikeTotalXp;
        SavedBikeData->BikeXpToNextLevel = owned.BikeXpToNextLevel;
        SavedBikeData->TotalDistanceDriven = owned.TotalDistanceDriven;
      }
  } else {
    ConsoleLog::Log("[Bike Entity] Loading Bike Data Local...", ConsoleLog::LogType::Normal);
  }
  // The level is corrected first because the threshold below is computed from it: a level of 0
  // with a threshold of 0 gets the threshold for level 1.
  if (SavedBikeData->CurrentBikeLevel == 0) SavedBikeData->CurrentBikeLevel = 1;
  // A stored threshold of 0 or less would level the bike up on the first frame.
  if (SavedBikeData->BikeXpToNextLevel <= 0) {
    SavedBikeData->BikeXpToNextLevel =
        Services::LevelXpService::CalculateXpToNextLevel(SavedBikeData->CurrentBikeLevel);
    ConsoleLog::Log("[Bike Entity] Stored XP to next level was not positive; recomputed",
                    ConsoleLog::LogType::Warning);
  }
  // Taken once per load as the base to which Update adds the controller's distance.
  _loadedDistance = SavedBikeData->TotalDistanceDriven;
  ConsoleLog::Log("[Bike Entity] Bike Data Loaded", ConsoleLog::LogType::Normal);
  ConsoleLog::Log("[Bike Entity] Level is: " + std::to_string(SavedBikeData->CurrentBikeLevel),
                  ConsoleLog::LogType::Normal);
  ConsoleLog::Log("[Bike Entity] Current XP is: " + std::to_string(SavedBikeData->CurrentBikeXp),
                  ConsoleLog::LogType::Normal);
  ConsoleLog::Log("[Bike Entity] XP To Next Level is: " + std::to_string(SavedBikeData->BikeXpToNextLevel),
                  ConsoleLog::LogType::Normal);
}

void BikeEntity::SaveBikeData() {
  if (!SavedBikeData) return;
  auto* save = SaveService();
  if (!save) {
    ConsoleLog::Log("[Bike Entity] No save service: bike progress not saved", ConsoleLog::LogType::Error);
    return;
  }
  std::string code = Bike ? Bike->NameCode : std::string();
  if (save->Data.OwnedBikes)
    for (auto& owned : *save->Data.OwnedBikes) {
      if (!owned.BikeId || *owned.BikeId != code) continue;
      owned.CurrentBikeLevel = SavedBikeData->CurrentBikeLevel;
      owned.CurrentBikeXp = SavedBikeData->CurrentBikeXp;
      owned.BikeTotalXp = SavedBikeData->BikeTotalXp;
      owned.BikeXpToNextLevel = SavedBikeData->BikeXpToNextLevel;
      // Goes through KeepDistance so that a non-finite value cannot overwrite the stored odometer.
      KeepDistance(owned.TotalDistanceDriven, SavedBikeData->TotalDistanceDriven);
    }
  // Runs once after the loop, even if no owned bike matched.
  save->Save();
}

void BikeEntity::BikeLevelUp() {
  if (!SavedBikeData) return;
  Services::BikeXpService::LevelUp(*SavedBikeData, [this] { SaveBikeData(); }, Signals::SceneBus());
}

void BikeEntity::SetPose(int poseIndex) {
  if (Ragdoll) Ragdoll->SetPose(poseIndex);
}

void BikeEntity::ClearPose() {
  if (Ragdoll) Ragdoll->ClearPose();
}

// Bike can be assigned from outside instead of found on this object, so its transform need not be
// the entity's; the entity's own serves only when there is no Bike.
engine::Vec3 BikeEntity::RespawnReferencePosition() const {
  return Bike ? Bike->GetTransform().Position() : GetTransform().Position();
}

engine::Vec3 BikeEntity::RespawnReferenceForward() const {
  return Bike ? Bike->GetTransform().Forward() : GetTransform().Forward();
}

namespace {

// Searches depth first, testing the root before its children. If several objects share the name,
// the first one met wins; null means none matched.
engine::SceneObject* FindNamed(engine::SceneObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (auto* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// Pairs a scene object's name with the IKSetup fields that hold its pose, as pointers to members,
// so both copy directions below use one table.
struct IKTarget {
  const char* Name;
  engine::Vec3 IKSetup::*Position;
  engine::Vec3 IKSetup::*Euler;  // null: position only
};

// The names must equal the rig's object names exactly, spaces and capitals included, or the target
// is skipped.
constexpr IKTarget kIKTargets[] = {
    {"HipPos", &IKSetup::HipPosition, nullptr},
    {"Left Hand Pos", &IKSetup::LeftHandPosition, &IKSetup::LeftHandEuler},
    {"Right Hand Pos", &IKSetup::RightHandPosition, &IKSetup::RightHandEuler},
    {"Left Foot Pos", &IKSetup::LeftFootPosition, &IKSetup::LeftFootEuler},
    {"Right Foot Pos", &IKSetup::RightFootPosition, &IKSetup::RightFootEuler},
};

}  // namespace

// Poses are read in local space, relative to each target's parent. A target that is not found
// leaves its fields unchanged.
void BikeEntity::CopyIKTargetsToSetup() {
  for (const auto& t : kIKTargets)
    if (auto* o = FindNamed(GetSceneObject(), t.Name)) {
      IKSetup.*t.Position = o->GetTransform().LocalPosition();
      if (t.Euler) IKSetup.*t.Euler = o->GetTransform().LocalRotation().EulerAngles();
    }
}

// The reverse copy: Euler angles become a quaternion again, and the hip keeps its current rotation
// because its entry has no Euler field.
void BikeEntity::ApplyIKSetupToTargets() {
  for (const auto& t : kIKTargets)
    if (auto* o = FindNamed(GetSceneObject(), t.Name)) {
      o->GetTransform().SetLocalPosition(IKSetup.*t.Position);
      if (t.Euler) o->GetTransform().SetLocalRotation(engine::Quat::Euler(IKSetup.*t.Euler));
    }
}

}  // namespace Game::Entities
