/*
 * Builds a delivery leg from its scene config, prices its wheelie bonus and handles the package
 * pickup. The leg copies positions and info once but shares the config's reward object.
 */
#include "city/missions/Mission.h"

#include <cmath>

#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionTriggers.h"
#include "engine/core/SceneObject.h"

namespace Game::Missions {

int Mission::CalculateBonusCash(float wheelieSeconds, float maximumReward) const {
  // 10 wheelie seconds with 40 left and a maximum of 100 give 25. With Time at 0, a positive
  // wheelie gives infinity and is capped, while 0 / 0 is NaN and pays 0; a negative Time also pays
  // 0.
  float b = wheelieSeconds / Time * maximumReward;
  if (std::isnan(b)) b = 0;
  if (b < 0) b = 0;
  if (b > maximumReward) b = maximumReward;
  if (!(b >= 0)) b = 0;  // a NaN maximum
  return static_cast<int>(std::ceil(b));
}

DeliveryMission::DeliveryMission(MissionConfigObject& config, const MissionInfo& info) {
  if (auto* p = config.Pickup.Get()) {
    PickupPosition = p->GetTransform().Position();
    Pickup = p;
  }
  if (auto* d = config.Delivery.Get()) {
    DeliveryPosition = d->GetTransform().Position();
    Delivery = d;
  }
  Time = static_cast<float>(info.MissionTimeLimitInSeconds);
  Reward = config.Reward;
  Info = info;
}

void DeliveryMission::CollectPackage() {
  if (auto* d = Delivery.Get()) d->GetSceneObject().SetActive(true);
  PlayerHasPackage = true;
}

}  // namespace Game::Missions
