// One leg in the city: the scene object the mission systems make from the leg
// template, with its pickup and delivery volumes, optional props and the leg's record
// and reward. Setup shows the props and the pickup volume and hides the delivery one
// (it appears once the package is collected); Clear hides both volumes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/missions/MissionModel.h"
#include "city/missions/MissionTriggers.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Missions {

class MissionConfigObject : public engine::Component {
 public:
  engine::Ref<PickupTrigger> Pickup;      // PickupTrigger
  engine::Ref<DeliveryTrigger> Delivery;  // DeliveryTrigger
  engine::Ref<engine::SceneObject> ExtraObjects;
  std::string ID;
  MissionInfo Info;
  std::shared_ptr<MissionReward> Reward = std::make_shared<MissionReward>();  // MissionReward

  virtual void Setup();
  virtual void Clear();
};

// A pickup with several delivery volumes, all shown at once.
class MultipleDeliveriesConfigObject : public MissionConfigObject {
 public:
  std::vector<engine::Ref<DeliveryTrigger>> DeliveryTriggers;

  void Setup() override;
  void Clear() override;
};

}  // namespace Game::Missions
