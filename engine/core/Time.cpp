/*
 * Answers time queries from a single Clock that the main loop writes through Internal, choosing
 * the fixed or the frame values by inFixedStep.
 */
#include "engine/core/Time.h"

namespace engine {
Time::Clock& Time::Internal() {
  static Clock c;
  return c;
}
// Also puts the time scale and fixed step back to their defaults.
void Time::Reset() { Internal() = Clock{}; }
float Time::DeltaTime() {
  auto& c = Internal();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Internal().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Internal().fixedDeltaTime; }
// Zero, negative and NaN steps all fail the comparison and become 0.0001, so the step stays
// positive.
void Time::SetFixedDeltaTime(float dt) { Internal().fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }
float Time::TimeSeconds() {
  auto& c = Internal();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
// Prefer this for long runs: near 100000 seconds a float can only move in steps of about 0.008.
double Time::TimeAsDouble() { return Internal().inFixedStep ? Internal().fixedTime : Internal().time; }
float Time::FixedTime() { return static_cast<float>(Internal().fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(Internal().unscaledTime); }
double Time::RealtimeSinceStartup() { return Internal().realtime; }
float Time::TimeScale() { return Internal().timeScale; }
void Time::SetTimeScale(float s) { Internal().timeScale = s < 0 ? 0 : s; }
long long Time::FrameCount() { return Internal().frameCount; }
bool Time::InFixedStep() { return Internal().inFixedStep; }
float Time::MaximumDeltaTime() { return Internal().maximumDeltaTime; }
}  // namespace engine
