// What the story missions need from the houses and doors layer, built later: the
// free-roam start marker that the story system places at the next set's start.
// A component implements it; the story host holds it as its StartMissionTrigger.
#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace Game::Seams {

class IStartMissionTrigger {
 public:
  virtual ~IStartMissionTrigger() = default;
  // Moves there, activates and refreshes its minimap point.
  virtual void UpdatePosition(const engine::Vec3& position) = 0;
};

}  // namespace Game::Seams

namespace Game::Seams {

// The cop-chase run as the mission HUD's caught panel reads it, built later. The run's
// system implements it and is found among the level loop's systems.
class ICopRun {
 public:
  virtual ~ICopRun() = default;
  virtual int RunDeliveryCount() const = 0;  // deliveries so far
  virtual std::string RunTimeText() const = 0;
  virtual int RunStars() const = 0;  // the run level, 0..5
  virtual void FinishMission() = 0;  // opens the end panel; pays nothing twice
};

}  // namespace Game::Seams
