// Cargo accessories on the customised bike: an accessory whose ContentMask covers the
// starting leg's cargo (not House) shows in place of the bike's own accessories at
// its mount; the gas and water one shows some of its single bottles or canisters once
// the package is collected and none after the delivery.
#pragma once
#include <vector>

#include "bike/customization/CustomizableObject.h"
#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Missions {

class EnableAccessoryOnMissionEntity : public engine::Component, public Code::Customization::IMissionAccessory {
 public:
  int ContentMask = 0;  // MissionCheckpointContent flags
  engine::Ref<Code::Customization::RemovablePart> Part;

  void Initialize(Code::Customization::CustomizableObject& customizableObject) override;
  virtual void OnMissionStarted();
  virtual void OnPackageCollected() {}
  virtual void OnPackageDelivered() {}

 protected:
  engine::Ref<Code::Customization::CustomizableObject> _customizableObject;
};

class GasAndWaterMissionAccessory : public EnableAccessoryOnMissionEntity {
 public:
  std::vector<engine::Ref<engine::SceneObject>> IndividualObjects;

  void OnMissionStarted() override;
  void OnPackageCollected() override;
  void OnPackageDelivered() override;
};

}  // namespace Game::Missions
