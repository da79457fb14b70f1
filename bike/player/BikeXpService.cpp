/*
 * Turns ridden distance into bike XP and levels. Step adds the frame's distance to the caller's
 * counter, pays a grant once the counter passes the limit, then checks the level threshold, which
 * may run LevelUp. The record is changed before each signal is raised, so listeners find the new
 * values in it.
 */
#include "bike/player/BikeXpService.h"

#include <cmath>
#include <exception>

#include "bike/seams/BikeXpSignals.h"
#include "bike/player/LevelXp.h"
#include "engine/math/Mathf.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Services {

namespace {
// A null result makes the callers skip the signal; the XP or level already written to the record
// stays.
Signals::SignalSystem* Bus(Signals::SignalSystem* given) {
  if (given) return given;
  if (auto* bus = taJect::Container::Find<Signals::SignalSystem>()) return bus;
  taConsole::ConsoleLog::Log("[Bike Entity] No signal bus: the XP signal is not raised", taConsole::ConsoleLog::LogType::Warning);
  return nullptr;
}
}  // namespace

float BikeXpService::Grant(const BikeXpFrame& frame) {
  const float base = 10.f * frame.BikeXpMultiplier;
  float grant = base > 1.f ? base : 1.f;  // a multiplier that is not a number grants 1
  // The bonuses multiply: multiplier 1 while wheeling and posing gives 10 x 1.6 x 1.8 = 28.8,
  // which rounds to 29 XP.
  if (frame.IsWheeling) grant *= 1.6f;
  if (frame.IsStoppieing) grant *= 1.2f;
  if (frame.IsPosing) grant *= 1.8f;
  return grant;
}

int32_t BikeXpService::RoundGrant(float grant) {
  return engine::Mathf::ClampToInt(engine::Mathf::RoundHalfEven(static_cast<double>(grant)));
}

int32_t BikeXpService::Step(const BikeXpFrame& frame, float& distanceDriven, Code::MainMenu::SavedBike& progress,
                            const std::function<void()>& saveProgress, Signals::SignalSystem* signals) {
  // A distance that is not a number would stop the counter for the rest of the ride.
  if (std::isfinite(frame.DistanceKm)) distanceDriven += frame.DistanceKm;
  int32_t xp = 0;
  const bool passed = distanceDriven > kGrantDistanceKm;
  if (passed) {
    // The overshoot is dropped, not carried over: a counter at 0.13 km pays one grant and restarts
    // from 0.
    distanceDriven = 0;
    xp = RoundGrant(Grant(frame));
    progress.CurrentBikeXp = LevelXpService::Add(progress.CurrentBikeXp, xp);
    progress.BikeTotalXp = LevelXpService::Add(progress.BikeTotalXp, xp);
    if (auto* bus = Bus(signals)) {
      bus->GetOrCreate<Signals::BikeXpGainedSignal>().XpCount = xp;
      bus->Trigger<Signals::BikeXpGainedSignal>();
    }
  }
  // Checked on frames without a grant too, so a record that already stands at its threshold levels
  // up without further riding.
  if (progress.CurrentBikeXp >= progress.BikeXpToNextLevel) LevelUp(progress, saveProgress, signals);
  return xp;
}

void BikeXpService::LevelUp(Code::MainMenu::SavedBike& progress, const std::function<void()>& saveProgress,
                            Signals::SignalSystem* signals) {
  // The level goes up first because the next threshold is computed from it: 4 becomes 5, and the
  // threshold becomes 212.
  progress.CurrentBikeLevel = LevelXpService::Add(progress.CurrentBikeLevel, 1);
  progress.CurrentBikeXp = 0;
  progress.BikeXpToNextLevel = LevelXpService::CalculateXpToNextLevel(progress.CurrentBikeLevel);
  if (auto* bus = Bus(signals)) {
    bus->GetOrCreate<Signals::BikeLeveledUpSignal>().Level = progress.CurrentBikeLevel;
    bus->Trigger<Signals::BikeLeveledUpSignal>();
  }
  // Comes last, so the callback finds the new level, zero XP and the new threshold in the record.
  if (saveProgress) saveProgress();
}

}  // namespace Game::Services
