// Signals of the mission lifecycle. Each carries its payload in public fields, filled
// on the bus's instance (GetOrCreate) before the sender triggers it.
#pragma once
#include "framework/signals/ISignal.h"

namespace Game::Missions {
class Mission;
}

namespace Game::Signals {

// Start the next leg (start button, or the HUD after a delivered leg).
class StartNextMissionSignal : public OwnListSignal {};
// The start panel was cancelled.
class StartMissionCanceledSignal : public OwnListSignal {};
// A leg started.
class MissionStartedSignal : public OwnListSignal {
 public:
  Missions::Mission* Mission = nullptr;  // the leg that starts
};
class PackageCollectedSignal : public OwnListSignal {};
class PackageDeliveredSignal : public OwnListSignal {};
// A leg was delivered and another follows.
class ProgressMissionSignal : public OwnListSignal {};
// A set, a random mission or a cop run ended.
class MissionCompletedSignal : public OwnListSignal {};
// End panel buttons.
class MissionToFreeRoamSignal : public ISignal {};
class MissionLoadNextSignal : public ISignal {};
class MissionQuitToMenuSignal : public ISignal {};
// Free riding resumed after a mission or from the free-roam panel.
class FreeRoamStartedSignal : public OwnListSignal {};

}  // namespace Game::Signals
