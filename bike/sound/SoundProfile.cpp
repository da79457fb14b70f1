/*
 * Mixes four looping sources into one engine sound and steers where the two sweep clips play.
 * Initialize must run once the sources have their clips, since it keeps the sample data that Place
 * compares. Tick then picks a sweep by throttle, seeks through Place and sets the volumes, while
 * Stop and Resume silence and restart the loops.
 */
#include "bike/sound/SoundProfile.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"

namespace VelkoBike {

using engine::Mathf;

namespace {

std::shared_ptr<const engine::AudioClip> ClipOf(const engine::AudioSource* source) {
  return source ? source->Clip() : nullptr;
}

void SetVolume(const engine::Ref<engine::AudioSource>& s, float v) {
  if (auto* src = s.Get()) src->SetVolume(v);
}

}  // namespace

void SoundProfile::Initialize() {
  SetVolume(Idle, 1);
  SetVolume(Accel, 0);
  SetVolume(Decel, 0);
  SetVolume(RevLimiter, 0);
  Paused = true;
  for (auto* s : {Accel.Get(), Idle.Get(), Decel.Get(), RevLimiter.Get()})
    if (s) {
      s->SetLoop(true);
      s->Play();
    }
  _accelData = ClipOf(Accel.Get());
  _decelData = ClipOf(Decel.Get());
  _startingThrottleVolume = MaxThrottleVolume;
  _startingIdleVolume = MaxIdleVolume;
}

void SoundProfile::Stop() {
  SetVolume(Accel, 0);
  SetVolume(Decel, 0);
  SetVolume(Idle, 0);
  SetVolume(RevLimiter, 0);
  // The rev limiter is only muted and keeps looping, which is why Resume does not restart it
  // either.
  for (auto* s : {Accel.Get(), Decel.Get(), Idle.Get()})
    if (s) s->Stop();
  Paused = true;
}

void SoundProfile::Resume() {
  SetVolume(Idle, 1);
  SetVolume(Accel, 0);
  SetVolume(Decel, 0);
  SetVolume(RevLimiter, 0);
  for (auto* s : {Accel.Get(), Decel.Get(), Idle.Get()})
    if (s && !s->IsPlaying()) s->Play();
  Paused = false;
}

void SoundProfile::DecreaseMaxVolumes() {
  MaxThrottleVolume = 0.1f;
  MaxIdleVolume = 0.1f;
}

void SoundProfile::ReturnMaxVolumes() {
  MaxThrottleVolume = _startingThrottleVolume;
  MaxIdleVolume = _startingIdleVolume;
}

void SoundProfile::Place(engine::AudioSource& source, const std::shared_ptr<const engine::AudioClip>& data,
                         float targetTime, bool endGuard) {
  const auto& clip = source.Clip();
  if (!clip || !data) return;
  const float length = clip->Length();
  const int samples = data->Samples();
  auto sampleAt = [&](float t) {
    int i = static_cast<int>(t * static_cast<float>(samples) / length);
    return data->Sample(std::clamp(i, 0, samples - 1), 0);
  };
  auto similar = [&](float a, float b) { return std::fabs(sampleAt(a) - sampleAt(b)) < GrainAmplitudeMargin; };

  float target = std::clamp(targetTime, 0.f, std::max(0.f, length - GrainSize));
  float play = source.Time();
  // Too far behind: in a 10 s clip at ratio 0.5 the target is 5 s, so a position of 4 s jumps
  // there once the two samples are within the margin. Until then it plays on.
  if (target > play + GrainSize && similar(play, target)) {
    float to = std::min(target, length - 0.1f);
    source.SetTime(to);
    play = to;
    _positionInGrain = 0;
  }
  _positionInGrain = play - target;
  // Too far ahead: at 5.2 s the drift of 0.2 s exceeds the 0.18 s grain and playback returns to 5
  // s. The end guard does the same within the last grain, before the loop can wrap to the low
  // revs.
  if ((_positionInGrain >= GrainSize || (endGuard && play >= length - GrainSize)) && similar(play, target)) {
    source.SetTime(target);
    _positionInGrain = 0;
  }
}

void SoundProfile::Tick(float throttle, float r, bool cutting) {
  auto* accel = Accel.Get();
  auto* decel = Decel.Get();
  if (!accel || !decel || !accel->Clip() || !decel->Clip()) return;

  if (throttle > 0)
    Place(*accel, _accelData, accel->Clip()->Length() * r, true);
  else
    Place(*decel, _decelData, decel->Clip()->Length() * (1 - r), false);

  // At ratio 0.1 and a smooth time of 0.2 both are at half their maximum, by default 0.125 and
  // 0.5.
  const float t = IdleThrottleSmoothTime;
  _throttleVolume = t > 0 ? MaxThrottleVolume * Mathf::Clamp01(r / t) : 0.f;
  _idleVolume = t > 0 ? MaxIdleVolume * Mathf::Clamp01(1 - r / t) : 0.f;

  if (throttle <= 0) {
    accel->SetVolume(Mathf::MoveTowards(accel->Volume(), 0, 0.2f));
    decel->SetVolume(Mathf::MoveTowards(decel->Volume(), _throttleVolume, 0.1f));
  } else if (cutting) {
    // A cut swaps the sweeps at once, while the other branches move by a fixed step per call, not
    // per second.
    accel->SetVolume(0);
    decel->SetVolume(_throttleVolume);
  } else {
    decel->SetVolume(Mathf::MoveTowards(decel->Volume(), 0, 0.1f));
    accel->SetVolume(Mathf::MoveTowards(accel->Volume(), _throttleVolume, 0.2f));
  }

  if (r > 0.96f) {
    SetVolume(RevLimiter, _throttleVolume);
    // Has to come after the throttle branches, which have just set this volume.
    accel->SetVolume(0);
  } else {
    SetVolume(RevLimiter, 0);
  }
  // The target is minus one clip length, which Place clamps to 0: the start of the sweep, where
  // the revs are high.
  if (cutting) Place(*decel, _decelData, decel->Clip()->Length() * (1 - 2.f), false);
  SetVolume(Idle, _idleVolume);
}

}  // namespace VelkoBike
