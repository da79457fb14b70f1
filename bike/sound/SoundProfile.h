// The engine sound of a bike: accelerating, decelerating, idle and rev-limiter loops.
// The engine's pitch comes from where the accelerating clip (a rising sweep) plays,
// not from the playback speed: the play position follows clip length x rpm ratio,
// drifting at normal speed and jumping back or ahead (by up to GrainSize) only where
// the waveform has nearly the same value, so it never clicks. The decelerating clip
// (the same sweep from high to low revs) does the same with 1 - rpm ratio.
// Volumes are 0..1. Clips are read as mono: the first channel of each frame.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class AudioClip;
}

namespace VelkoBike {

struct SoundProfile {
  engine::Ref<engine::AudioSource> Accel, Idle, Decel, RevLimiter;
  float MaxIdleVolume = 1;
  float MaxThrottleVolume = 0.25f;
  float IdleThrottleSmoothTime = 0.2f;  // rpm ratio over which idle fades into engine sound
  float GrainSize = 0.18f;              // s: largest drift of the play position before a seek
  float GrainAmplitudeMargin = 0.25f;   // largest sample difference at which a seek is allowed
  bool Paused = false;

  float _positionInGrain = 0;
  float _throttleVolume = 0, _idleVolume = 0;
  float _startingThrottleVolume = 0.25f, _startingIdleVolume = 1;
  // The clips read at Initialize (their samples are read in place, not copied).
  std::shared_ptr<const engine::AudioClip> _accelData, _decelData;

  // Idle 1, the rest 0, paused; all four loop and play; sample data read; starting volumes kept.
  void Initialize();
  void Stop();    // silent and paused
  void Resume();  // idle at 1, playing
  void DecreaseMaxVolumes();  // both maximum volumes to 0.1
  void ReturnMaxVolumes();
  // One frame: throttle 0..1, engine ratio r, ignition cut by the rev limiter.
  void Tick(float throttle, float r, bool cutting);

 private:
  void Place(engine::AudioSource& source, const std::shared_ptr<const engine::AudioClip>& data, float targetTime,
             bool endGuard);
};

}  // namespace VelkoBike
