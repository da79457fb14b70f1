// The base of the level's one mission system (story, random or cop), ticked by the
// level loop. DeliveryCount starts at 1 and grows with each delivery, so during a run
// it is the number of the current delivery. The base also runs the legs the three
// systems share: the running leg's countdown, its finish, and the pay-out of a pot.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "framework/injection/ISystem.h"

namespace Game::Missions {
class GenericMissionCheckpoint;
class Mission;
class MissionConfigObject;
}
namespace Game::Presenters {
class MissionCanvas;
}
namespace Game::Services {
class CloudSavingService;
}

namespace Game::Systems {

class GenericMissionSystem : public ISystem {
 public:
  int CurrentCash() const { return _currentCash; }
  void SetCurrentCash(int cash) { _currentCash = cash; }
  int DeliveryCount() const { return _deliveryCount; }
  void SetDeliveryCount(int count) { _deliveryCount = count; }

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}
  virtual void QuitToMenu() = 0;
  virtual void ProgressMissionOnSaveData() = 0;
  virtual void GoToFreeRoam() = 0;

 protected:
  static Services::CloudSavingService* Saves();  // null when the save service is not bound
  static Presenters::MissionCanvas* Canvas();    // null when the level has no mission HUD
  // Rounded up; NaN and far below read 0, far above is capped.
  static int CeilToInt(float v);
  // One frame of the running leg: its countdown runs down by the frame time (the leg
  // is late once it reaches 0); when both volumes are done the finish and its duration
  // are logged and true comes back: the system then ends the leg.
  static bool RunLeg(Missions::Mission& leg);
  // Pays a pot into the save record: money (with any bonus) also announced through the
  // wallet, diamonds, XP through the player level service with the level block copied;
  // saves, zeroes the bike's wheelie time and reloads the services. Nothing without
  // the save service.
  static void PayPot(int money, int diamonds, int xp);
  // Moves the ridden bike to the mission spawn marker with that ID (else the first one)
  // and turns it the marker's way; startingPosition becomes the bike's position. Any
  // failure leaves the bike where it is.
  static void MoveBikeToSpawnMarker(int markerId, engine::Vec3& startingPosition);
  // The same for the spawn marker of a drawn mission's first pickup (none: no move).
  static void MoveBikeToFirstPickup(const std::vector<engine::Ref<Missions::GenericMissionCheckpoint>>& pickups,
                                    engine::Vec3& startingPosition);
  // The first drawn leg as the running one; null for a refused mission (no legs).
  static std::shared_ptr<Missions::Mission> FirstLeg(
      const std::vector<engine::Ref<Missions::MissionConfigObject>>& legs);
  // Saves, then leaves the level through its exit system when it runs one.
  void LeaveToMenu();

 private:
  int _currentCash = 0;
  int _deliveryCount = 1;
};

}  // namespace Game::Systems
