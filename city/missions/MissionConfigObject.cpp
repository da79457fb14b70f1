/*
 * Shows and hides one leg's scene objects; Setup also copies the leg's Content onto its triggers,
 * and every reference may be absent.
 */
#include "city/missions/MissionConfigObject.h"

#include "engine/core/SceneObject.h"

namespace Game::Missions {

void MissionConfigObject::Setup() {
  if (auto* extra = ExtraObjects.Get()) extra->SetActive(true);
  GetSceneObject().SetActive(true);
  if (auto* p = Pickup.Get()) {
    p->GetSceneObject().SetActive(true);
    p->Content = Info.Content;
  }
  if (auto* d = Delivery.Get()) {
    // The delivery volume gets its Content while still hidden, so it is ready when it appears
    // later.
    d->GetSceneObject().SetActive(false);
    d->Content = Info.Content;
  }
}

void MissionConfigObject::Clear() {
  if (auto* p = Pickup.Get()) p->GetSceneObject().SetActive(false);
  if (auto* d = Delivery.Get()) d->GetSceneObject().SetActive(false);
}

// Replaces the base Setup without calling it: ExtraObjects, the single Delivery and the triggers'
// Content are not touched here.
void MultipleDeliveriesConfigObject::Setup() {
  if (auto* p = Pickup.Get()) p->GetSceneObject().SetActive(true);
  for (auto& d : DeliveryTriggers)
    if (auto* t = d.Get()) t->GetSceneObject().SetActive(true);
}

void MultipleDeliveriesConfigObject::Clear() {
  if (auto* p = Pickup.Get()) p->GetSceneObject().SetActive(false);
  for (auto& d : DeliveryTriggers)
    if (auto* t = d.Get()) t->GetSceneObject().SetActive(false);
}

}  // namespace Game::Missions
