// Bike XP earned by riding. The bike entity calls Step once a frame with what its
// controller and rider report; the step keeps the distance counter and the bike's
// progress record and raises the XP and level-up signals.
//
// Every 0.1 km (strictly more) the bike earns max(10 x multiplier, 1) XP, times 1.6
// while wheeling, 1.2 in a stoppie and 1.8 while the rider holds a pose, rounded
// half to even. Reaching the threshold raises the level by one (at most one a frame),
// drops the XP beyond it and saves the progress.
#pragma once
#include <cstdint>
#include <functional>

#include "framework/state/LocalData.h"

namespace Game::Signals {
class SignalSystem;
}

namespace Game::Services {

// What the bike did this frame.
struct BikeXpFrame {
  float DistanceKm = 0;        // in: the controller's CurrentDistanceDriven (km this frame)
  bool IsWheeling = false;     // in: the controller's IsWheeling
  bool IsStoppieing = false;   // in: the controller's IsStoppieing
  bool IsPosing = false;       // in: the rider's IsPosing
  float BikeXpMultiplier = 0;  // in: the bike's catalogue multiplier
};

struct BikeXpService {
  static constexpr float kGrantDistanceKm = 0.1f;

  // One frame of bike XP. distanceDriven is the entity's counter since the last grant;
  // progress its copy of the bike's save entry; saveProgress writes that copy back
  // and saves (called on a level-up). signals null: the scene's bus from the
  // container. Returns the XP granted this frame (0 on most frames).
  static int32_t Step(const BikeXpFrame& frame, float& distanceDriven, Code::MainMenu::SavedBike& progress,
                      const std::function<void()>& saveProgress, Signals::SignalSystem* signals = nullptr);

  // The level-up: one level more, XP back to 0, the next threshold, BikeLeveledUpSignal
  // and the save.
  static void LevelUp(Code::MainMenu::SavedBike& progress, const std::function<void()>& saveProgress,
                      Signals::SignalSystem* signals = nullptr);

  // The XP of one grant for these multipliers, before rounding.
  static float Grant(const BikeXpFrame& frame);
  // Rounded half to even, held to the int32 range.
  static int32_t RoundGrant(float grant);
};

}  // namespace Game::Services
