// The gameplay bikes: the bike template, its customizable model and model loader, the
// bike entity, the mission bike adapter, the interaction and crash volumes and the rider
// mount; and the older path's bike, set up by an actor runner through the adapter.
#pragma once
#include "bike/seams/RideSeams.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"


namespace content {

// Registers the gameplay bike prefabs ("Bikes/<code>/Gameplay"), the older path's bikes
// that an actor runner sets up ("Bikes/<code>/Actor Runner") and the helmet models.
void RegisterGameplayBikes();

}  // namespace content
