// The bike XP step of the ridden bike: distance, XP grants and level-up. Bike XP is
// built on its own; until then riding adds distance only.
#include "bike/player/BikeEntity.h"

namespace Game::Entities {

void BikeEntity::BikeXpStep() {}

}  // namespace Game::Entities
