/*
 * Holds the playback state of one main voice and a list of one-shots, and turns the source's
 * settings into per-voice gain, pitch and direction. Setters and Play only change stored state;
 * PrepareVoices passes it on each frame, the device then updates Position and Playing, and
 * AfterProcess clears the per-frame flags and drops finished one-shots. Enabling registers the
 * source with the audio system, which keeps a plain pointer to it until it is disabled or
 * destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::AudioSource() { _main.Id = AudioSystem::Get().NewVoiceId(); }

AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      _volume(o._volume),
      _pitch(o._pitch),
      _spatialBlend(o._spatialBlend),
      _minDistance(o._minDistance),
      _maxDistance(o._maxDistance),
      _mute(o._mute),
      _playOnAwake(o._playOnAwake),
      _group(o._group) {
  // A copy needs its own voice id, since the device follows voices from frame to frame. Play
  // state, position and one-shots are not copied, so the copy starts silent.
  _main.Id = AudioSystem::Get().NewVoiceId();
  _main.Clip = o._main.Clip;
  _main.Loop = o._main.Loop;
}

AudioSource::~AudioSource() { AudioSystem::Get().Unregister(*this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback undisturbed.
  if (clip == _main.Clip) return;
  _main.Playing = false;
  _main.Paused = false;
  _main.Position = 0;
  _main.Clip = std::move(clip);
}

void AudioSource::SetVolume(float v) { _volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
void AudioSource::SetPitch(float p) { _pitch = std::isfinite(p) ? std::clamp(p, 0.f, 3.f) : 1.f; }
void AudioSource::SetSpatialBlend(float b) { _spatialBlend = std::isfinite(b) ? std::clamp(b, 0.f, 1.f) : 0.f; }
// The 0.01 floor keeps the distance that PrepareVoices divides by above zero.
void AudioSource::SetMinDistance(float d) { _minDistance = std::isfinite(d) ? std::max(0.01f, d) : 1.f; }
void AudioSource::SetMaxDistance(float d) { _maxDistance = std::isfinite(d) ? std::max(0.01f, d) : 500.f; }

float AudioSource::Time() const {
  return _main.Clip ? static_cast<float>(_main.Position / _main.Clip->Frequency()) : 0.f;
}

void AudioSource::SetTime(float seconds) {
  if (!_main.Clip) return;
  SetTimeSamples(static_cast<int>(std::floor(static_cast<double>(std::isfinite(seconds) ? seconds : 0.f) *
                                             _main.Clip->Frequency())));
}

int AudioSource::TimeSamples() const { return static_cast<int>(_main.Position); }

void AudioSource::SetTimeSamples(int samples) {
  if (!_main.Clip) return;
  // The last valid position is Samples() - 1: in a clip of 100 samples, a request for 150 lands on
  // 99.
  _main.Position = std::clamp(samples, 0, _main.Clip->Samples() - 1);
  _main.Seeked = true;
}

void AudioSource::Play() {
  if (!_main.Clip) return;
  // Only a clip that is running is rewound. A paused one carries on, and a stopped one keeps a
  // position set through SetTime.
  if (_main.Playing && !_main.Paused) _main.Position = 0;
  _main.Playing = true;
  _main.Paused = false;
  _main.Started = true;
}

void AudioSource::Stop() {
  _main.Playing = false;
  _main.Paused = false;
  _main.Position = 0;
  _oneShots.clear();
}

void AudioSource::Pause() {
  if (_main.Playing) _main.Paused = true;
  for (auto& o : _oneShots) o.Voice.Paused = true;
}

void AudioSource::UnPause() {
  _main.Paused = false;
  for (auto& o : _oneShots) o.Voice.Paused = false;
}

bool AudioSource::IsPlaying() const {
  if (_main.Playing && !_main.Paused) return true;
  for (auto& o : _oneShots)
    if (o.Voice.Playing && !o.Voice.Paused) return true;
  return false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  OneShot o;
  o.Voice.Id = AudioSystem::Get().NewVoiceId();
  o.Voice.Clip = std::move(clip);
  o.Voice.Playing = true;
  o.Voice.Started = true;
  // The scale has no upper limit, so a one-shot may be louder than the source's own volume.
  o.Scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 1.f;
  _oneShots.push_back(std::move(o));
}

void AudioSource::OnEnable() {
  AudioSystem::Get().Register(*this);
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Stopping first means that enabling the source again does not resume old sounds.
  Stop();
  AudioSystem::Get().Unregister(*this);
}

void AudioSource::PrepareVoices(const Vec3& listenerPos, const Quat& listenerRot, float listenerVolume,
                                std::vector<AudioVoice*>& out) {
  const Vec3 ahead = Vec3::Forward();
  float distanceGain = 1.f;
  Vec3 dir = ahead;
  if (_spatialBlend > 0) {
    // The inverse rotation turns the world offset into the listener's own axes.
    Vec3 rel = listenerRot.Inverse() * (GetTransform().Position() - listenerPos);
    float dist = rel.Magnitude();
    // The inner max keeps the upper bound from falling below the lower one when MinDistance
    // exceeds MaxDistance, which std::clamp does not allow.
    float d = std::clamp(dist, _minDistance, std::max(_minDistance, _maxDistance));
    float att = _minDistance / d;
    // With MinDistance 1, distance 4 and blend 0.5, att is 0.25 and the gain 1 - 0.75 * 0.5 =
    // 0.625. Past MaxDistance the gain stops falling but does not become 0.
    distanceGain = 1.f + (att - 1.f) * _spatialBlend;
    Vec3 d3 = dist > 1e-4f ? rel / dist : ahead;
    Vec3 mixed = Vec3::LerpUnclamped(ahead, d3, _spatialBlend);
    // A source straight behind at blend 0.5 cancels out to a zero vector, which has no direction,
    // so it is heard from ahead.
    dir = mixed.SqrMagnitude() > 1e-8f ? mixed.Normalized() : ahead;
  }
  float groupGain = _group ? _group->Gain() : 1.f;
  // Muting only zeroes the gain, so the play position still moves on.
  float base = (_mute ? 0.f : _volume) * groupGain * distanceGain * std::clamp(listenerVolume, 0.f, 1.f);
  _main.Gain = base;
  _main.Pitch = _pitch;
  _main.Direction = dir;
  // Paused voices are listed as well, because a device releases a voice that drops off the list.
  if (_main.Playing) out.push_back(&_main);
  for (auto& o : _oneShots) {
    o.Voice.Gain = base * o.Scale;
    o.Voice.Pitch = _pitch;
    o.Voice.Direction = dir;
    // These pointers lead into _oneShots and are good only until that vector next changes.
    if (o.Voice.Playing) out.push_back(&o.Voice);
  }
}

void AudioSource::AfterProcess() {
  _main.Started = false;
  _main.Seeked = false;
  std::erase_if(_oneShots, [](const OneShot& o) { return !o.Voice.Playing; });
  for (auto& o : _oneShots) o.Voice.Started = false;
}

}  // namespace engine
