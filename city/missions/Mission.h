// A running delivery leg: its countdown (which may go negative), the failed flag once
// it reached 0, the leg record and its reward. DeliveryMission is the one kind: pick
// the package up at one volume, deliver it at the other.
#pragma once
#include <memory>

#include "city/missions/MissionModel.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace Game::Missions {

class MissionConfigObject;
class PickupTrigger;
class DeliveryTrigger;

class Mission {
 public:
  virtual ~Mission() = default;

  float Time = 0;         // remaining seconds; counts down while the leg runs
  float WheelieTime = 0;  // unused: the bonus reads the bike entity's counter
  MissionInfo Info;       // the leg's record (MissionInfo)
  std::shared_ptr<MissionReward> Reward;
  bool FailedTime = false;  // the countdown reached 0; never cleared

  virtual bool CheckCompletion() = 0;
  virtual engine::Vec3 GetNextObjectivePosition() = 0;

  // The wheelie bonus of the leg: wheelieSeconds / Time x maximumReward, clamped to
  // 0..maximumReward (NaN counts as 0), rounded up.
  int CalculateBonusCash(float wheelieSeconds, float maximumReward) const;
};

class DeliveryMission : public Mission {
 public:
  // Positions of config's volumes now; Time from the info; the config's reward (shared).
  DeliveryMission(MissionConfigObject& config, const MissionInfo& info);

  bool PlayerHasPackage = false;
  engine::Vec3 PickupPosition;
  engine::Vec3 DeliveryPosition;
  engine::Ref<PickupTrigger> Pickup;      // PickupTrigger
  engine::Ref<DeliveryTrigger> Delivery;  // DeliveryTrigger

  // The delivery volume shows; the player carries the package.
  void CollectPackage();
  void DeliverPackage() { _delivered = true; }
  bool CheckCompletion() override { return _delivered; }
  // The pickup while the package is not collected, then the delivery.
  engine::Vec3 GetNextObjectivePosition() override { return PlayerHasPackage ? DeliveryPosition : PickupPosition; }

 private:
  bool _delivered = false;
  bool _failed = false;  // declared, never set
};

}  // namespace Game::Missions
