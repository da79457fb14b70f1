// Stand-ins for the parts of the gameplay bike that are built later: the rider rig (a
// plain rider object with a helmet mount and hair that hides under a helmet) and the
// bike camera's follow controller. Each implements the ride's seam, so the real
// classes replace them one by one. Also the gameplay bikes: the bike template, its
// customizable model and model loader, the bike entity, the interaction and crash
// volumes and the rider mount.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "bike/player/RideSeams.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"


namespace content {

// The seated rider: shown while ridden; poses are remembered, not animated.
class StandInRider : public engine::Component, public Game::Seams::IRider {
 public:
  std::optional<std::vector<std::string>> Poses;
  std::string RiderId;
  int CurrentPose = -1;
  int Resets = 0;  // times put back on the bike after a crash

  engine::SceneObject& RiderObject() override { return GetSceneObject(); }
  void SetRiding() override { CurrentPose = -1; }
  void ResetRider(engine::SceneObject* parent) override;
  void SetPose(int poseIndex) override;
  void ClearPose() override { CurrentPose = -1; }
  bool IsPosing() const override { return CurrentPose >= 0; }
};

// The rider mount on the bike: builds a StandInRider under itself.
class StandInRiderMount : public engine::Component, public Game::Seams::IRiderMount {
 public:
  static constexpr const char* kFallbackRider = "ch02m";

  engine::Ref<VelkoBike::VelkoBike> Bike;

  VelkoBike::VelkoBike* MountBike() const override { return Bike.Get(); }
  Game::Seams::IRider* Setup(const std::string& riderId,
                             const std::optional<std::vector<std::string>>& poses) override;
};

// Follows the bike from behind and above, looking ahead of it.
class StandInBikeCameraController : public engine::Component, public Game::Seams::IBikeCameraController {
 public:
  void Setup(VelkoBike::VelkoBike& bike) override { _bike = &bike; }
  void LateUpdate() override;

 private:
  engine::Ref<VelkoBike::VelkoBike> _bike;
};

// Registers the gameplay bike prefabs ("Bikes/<code>/Gameplay") and the helmet models.
void RegisterGameplayBikes();

}  // namespace content
