/*
 * Both volumes pass a player's entry to Consume with a lambda that raises their own signal.
 * Consume then does the shared work, from switching off the trigger to moving the respawn point
 * here.
 */
#include "city/missions/MissionTriggers.h"

#include "bike/seams/MissionBikeSeams.h"
#include "framework/signals/SceneBus.h"
#include "city/entities/MinimapPointSeam.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/signals/GameSignals.h"

namespace Game::Missions {

void MissionVolume::Consume(void (*raise)()) {
  // Without a bound bike controller the volume still reacts. A crashed bike leaves before
  // DisableTrigger, so nothing is used up.
  if (auto* bike = taJect::Container::Find<Seams::IMissionBikeController>(); bike && bike->Crashed()) return;
  DisableTrigger();
  for (auto* c : GetSceneObject().GetComponents<engine::Component>())
    if (auto* point = dynamic_cast<Seams::IMinimapPoint*>(c)) point->Remove();
  if (auto* sfx = _sfxTrigger.Get(); sfx && !_sfx_dir_path.empty()) sfx->SetPathAndTriggerUiSfx(_sfx_dir_path);
  raise();
  if (auto* bus = Signals::SceneBus())
    bus->GetOrCreate<Signals::ResetCrashedBikeSignal>().RespawnPosition = GetTransform().Position();
}

void PickupTrigger::OnPlayerTrigger(engine::Collider&) {
  Consume([] { Signals::TriggerOnBus<Signals::PackageCollectedSignal>(); });
}

void DeliveryTrigger::OnPlayerTrigger(engine::Collider&) {
  Consume([] { Signals::TriggerOnBus<Signals::PackageDeliveredSignal>(); });
}

}  // namespace Game::Missions
