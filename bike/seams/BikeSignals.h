// Signals of the ridden bike and the on-foot player (the XP signals are in
// BikeXpSignals.h). Payload fields are filled on the
// bus's instance (GetOrCreate) before the sender triggers it.
#pragma once
#include "bike/seams/BikeXpSignals.h"
#include "engine/math/Vec.h"
#include "framework/signals/ISignal.h"

namespace Game::Entities {
class BikeEntity;
}

namespace Game::Signals {

// The player got on the bike.
class PlayerEnteredBikeSignal : public OwnListSignal {};

// The player got off the bike.
class PlayerLeftBikeSignal : public OwnListSignal {
 public:
  engine::Vec3 BikePosition;  // the bike's world position when the player got off
};

// The ridden bike crashed.
class BikeCrashedSignal : public OwnListSignal {};

// The level's bike is configured and its progress loaded; raised once per level and
// removed from the bus right after, so a handler added later is never called.
class BikeInitializedSignal : public OwnListSignal {
 public:
  Entities::BikeEntity* Entity = nullptr;
};

// The rider started a pose.
class BikePosedSignal : public ISignal {};

// The camera should go to third person (the rider started a pose).
class ChangeCameraSignal : public ISignal {};

// The walker's view ray met an interactable.
class AimingAtInteractableSignal : public ISignal {};

// The walker's view ray left the interactable.
class StoppedAimingAtInteractableSignal : public ISignal {};

}  // namespace Game::Signals
