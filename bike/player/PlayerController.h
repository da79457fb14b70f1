// The mission bike adapter: the older controller on the gameplay bike, through which
// the missions still reach the bike. It moves, turns and locates the bike, turns the
// engine (and the preset's fog) on at a mission start and off at a mission's end, tells
// whether the player lies crashed, and lowers the engine sound for 0.7 s after a bike
// level-up (raising BikeDoneLevelUpSignal 0.2 s in, when the XP bar plays its sound).
// Bound in the scene table as PlayerController, as the missions' bike controller and as
// the rider id source of the custom hand placements.
//
// Its own set-up (Initialize), tick and getting on and off are the older path, run only
// by an actor runner; the level's ride systems configure the bike in the game. The
// set-up needs the older mission controller: without it, it stops after the sound.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bike/rider/HandPositioningForCustomCharacter.h"
#include "bike/seams/IActor.h"
#include "bike/seams/MissionBikeSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec.h"

class BikeInput;
class InputActions;
namespace engine {
class SceneObject;
}
namespace VelkoBike {
class BikeRiderSetup;
class VelkoBike;
class VelkoRagdoll;
}  // namespace VelkoBike
namespace Plugins::VelkoBike {
class CameraParams;
}
namespace Code::Customization {
class ModelLoader;
}
namespace Game::Seams {
class IBikeSoundLoader;
}

namespace Game::Entities {

class PlayerController : public engine::Component,
                         public Seams::IMissionBikeController,
                         public VelkoBike::IRiderIdSource,
                         public taComp::IActor {
 public:
  static constexpr float kDoneLevelUpAfter = 0.2f;   // s after the level-up
  static constexpr float kTurnUpAfter = 0.5f;        // s after that
  static constexpr float kExitCooldown = 1.0f;       // real-time s after getting on
  static constexpr const char* kDefaultRiderId = "ch00";

  engine::Ref<VelkoBike::VelkoBike> Bike;  // set where the bike is built
  // The older set-up's parts; each one unset is looked for under the bike.
  engine::Ref<Code::Customization::ModelLoader> ModelLoader;
  engine::Ref<engine::Component> BikeAudio;  // the engine sound (an IBikeSoundLoader)
  engine::Ref<Plugins::VelkoBike::CameraParams> CameraParameters;
  engine::Ref<VelkoBike::BikeRiderSetup> RiderMount;
  engine::Ref<engine::SceneObject> BikeMesh;  // where the rider is mounted
  bool IsOffBike = false;
  bool CanExitBike = false;

  // The ridden bike lies crashed (or crashed since the older set-up hooked it).
  bool Crashed() const override;
  // The rider id the older set-up was given (empty from the actor runner).
  const std::string& RiderId() const override { return _riderId; }
  VelkoBike::VelkoRagdoll* Rider() const { return _rider.Get(); }
  engine::Vec3 BikePosition() const override;
  void MoveBike(const engine::Vec3& position) override;  // still, at position
  void RotateBike(const engine::Vec3& eulerAngles) override;
  void TurnOnBike() override;  // engine on, then the preset's fog
  void TurnOffBike();
  void StopBike();
  void FreezeBike();
  static std::string LoadRiderIdFromSave() { return "ch00"; }

  // The older set-up with a rider override; without the older mission controller it
  // stops after the sound.
  void Initialize(const std::string& riderOverride);
  // The actor runner's calls: the set-up without an override, the older per-frame step.
  void Initialize() override { Initialize(std::string()); }
  void Tick() override;
  int ExecutionOder() const override { return 0; }
  void EnterBike();
  bool LeftBike();  // true when a pending leave request was carried out
  void ForceLeaveBike();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _crashed = false;
  bool _leaveRequest = false;
  std::string _riderId;
  BikeInput* _input = nullptr;
  std::shared_ptr<InputActions> _actions;
  bool _listening = false;

  engine::Ref<VelkoBike::VelkoRagdoll> _rider;

  engine::Routine EngineDip();
  engine::Routine ExitCooldown();
  void OnCrashed();
  void FindParts();
  void BuildModel();
  void PlaceAtMissionStart(const Seams::IOlderMissionController& missions);
  void SetUpRider();
};

// A thing the older first-person walker can use by looking at it.
class Interactable : public engine::Component {
 public:
  virtual void Interact() = 0;
};

}  // namespace Game::Entities
