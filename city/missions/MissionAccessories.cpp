/*
 * Shows or hides cargo models on the bike as mission signals arrive. Initialize stores the bike
 * model and subscribes to the three signals; the handlers are virtual, so the gas and water
 * variant adds its own steps through the same subscriptions.
 */
#include "city/missions/MissionAccessories.h"

#include "framework/signals/SceneBus.h"
#include "city/missions/Mission.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace Game::Missions {

void EnableAccessoryOnMissionEntity::Initialize(Code::Customization::CustomizableObject& customizableObject) {
  _customizableObject = &customizableObject;
  Signals::ListenWhile<Signals::PackageCollectedSignal>(*this, [this] { OnPackageCollected(); });
  Signals::ListenWhile<Signals::PackageDeliveredSignal>(*this, [this] { OnPackageDelivered(); });
  Signals::ListenWhile<Signals::MissionStartedSignal>(*this, [this] { OnMissionStarted(); });
}

void EnableAccessoryOnMissionEntity::OnMissionStarted() {
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  Mission* leg = bus->GetOrCreate<Signals::MissionStartedSignal>().Mission;
  if (!leg) return;
  int c = Bits(leg->Info.Content);
  // The cargo needs at least one flag and none outside the mask: with mask 6, content 4 passes,
  // while 1 and 5 (which leaves 1) are refused.
  if (c == 0 || (c & ~ContentMask) != 0) return;
  // The mount is cleared before this object is activated, so the activation has the last word.
  if (auto* model = _customizableObject.Get(); model && Part) model->DisableAccessoriesOnPosition(Part->AccessoryPosition);
  GetSceneObject().SetActive(true);
}

void GasAndWaterMissionAccessory::OnMissionStarted() {
  // The single objects are hidden even if the base refuses the cargo, so none carries over from an
  // earlier leg.
  EnableAccessoryOnMissionEntity::OnMissionStarted();
  for (auto& o : IndividualObjects)
    if (auto* object = o.Get()) object->SetActive(false);
}

void GasAndWaterMissionAccessory::OnPackageCollected() {
  if (IndividualObjects.empty()) return;
  int n = engine::Random::Range(1, static_cast<int>(IndividualObjects.size()) + 1);
  // Objects show from the front of the list: a draw of 2 out of 4 shows entries 0 and 1.
  for (int i = 0; i < n; ++i)
    if (auto* object = IndividualObjects[static_cast<size_t>(i)].Get()) object->SetActive(true);
}

void GasAndWaterMissionAccessory::OnPackageDelivered() {
  for (auto& o : IndividualObjects)
    if (auto* object = o.Get()) object->SetActive(false);
}

}  // namespace Game::Missions
