// The bike XP step of the ridden bike: distance since the last grant, the grant and
// the level-up, with what the controller and the rider report this frame.
#include "bike/player/BikeEntity.h"
#include "bike/player/BikeXpService.h"
#include "bike/seams/RideSeams.h"
#include "framework/signals/SceneBus.h"

namespace Game::Entities {

void BikeEntity::BikeXpStep() {
  if (!SavedBikeData || !Bike) return;
  const Services::BikeXpFrame frame{Bike->CurrentDistanceDriven(), Bike->IsWheeling(), Bike->IsStoppieing(),
                                    Ragdoll && Ragdoll->IsPosing(), _bikeXpMultiplier};
  Services::BikeXpService::Step(frame, DistanceDriven, *SavedBikeData, [this] { SaveBikeData(); },
                                Signals::SceneBus());
}

}  // namespace Game::Entities
