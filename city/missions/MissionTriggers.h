// The pickup and delivery volumes of a leg. The rider collects the package by riding
// into the pickup volume and delivers it at the delivery volume; each volume reacts
// once (it disappears for good), removes its minimap marker, plays its sound, raises
// its signal and becomes the point where a crashed bike is put back. A crashed bike
// sliding into the pickup collects nothing.
#pragma once
#include <string>

#include "city/entities/Trigger.h"
#include "city/missions/MissionModel.h"
#include "engine/core/Object.h"

namespace Game::Audio {
class SfxTrigger;
}

namespace Game::Missions {

class MissionVolume : public Entities::Trigger {
 public:
  MissionCheckpointContent Content = MissionCheckpointContent::House;
  engine::Ref<Audio::SfxTrigger> _sfxTrigger;
  std::string _sfx_dir_path;  // "FolderName/SfxName"

 protected:
  // Steps shared by both volumes; raise triggers the volume's signal.
  void Consume(void (*raise)());
};

class PickupTrigger : public MissionVolume {
 protected:
  void OnPlayerTrigger(engine::Collider& other) override;
};

class DeliveryTrigger : public MissionVolume {
 protected:
  void OnPlayerTrigger(engine::Collider& other) override;
};

}  // namespace Game::Missions
