#include "framework/audio/SoundVolumes.h"

#include <algorithm>

#include "engine/audio/AudioResources.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/audio/AudioSeams.h"
#include "framework/signals/SceneBus.h"
#include "framework/signals/GameSignals.h"

namespace Game::Audio {

void AmbientSoundArea::OnEnable() {
  if (_started || !_audioSource) return;
  _started = true;
  _audioSource->SetLoop(true);
  _audioSource->SetVolume(0);
  _audioSource->Play();
}

void AmbientSoundArea::FadeTo(float volume) {
  _from = _audioSource ? _audioSource->Volume() : 0.f;
  _to = volume;
  _t = 0;
}

void AmbientSoundArea::Update() {
  if (_t >= 1 || !_audioSource) return;
  _t = std::min(1.f, _t + engine::Time::DeltaTime() / kFadeSeconds);
  _audioSource->SetVolume(_from + (_to - _from) * _t);
}

// Fades follow the first collider in and the last one out, so a bike and its rider
// crossing together fade once.
void AmbientSoundArea::OnTriggerEnter(engine::Collider&) {
  if (_inside++ == 0) FadeTo(_maxVolume);
}
void AmbientSoundArea::OnTriggerExit(engine::Collider&) {
  if (_inside > 0 && --_inside == 0) FadeTo(0);
}

void AudioSoundTrigger::OnTriggerEnter(engine::Collider&) {
  if (!_audioSource) return;
  _audioSource->SetVolume(kVolume);
  _audioSource->Play();
}

void WhooshSoundTrigger::OnEnable() {
  if (!_audioSource) return;
  std::shared_ptr<engine::AudioClip> clips[3] = {engine::AudioResources::Load("Whoosh01"),
                                                 engine::AudioResources::Load("Whoosh02"),
                                                 engine::AudioResources::Load("Whoosh03")};
  // A draw of its own: which whoosh plays must not move the game's random sequence
  // (traffic cars enable one each time they spawn).
  static engine::RandomGenerator draws(0x77005u);
  _audioSource->SetClip(clips[draws.Range(0, 3)]);
}

void WhooshSoundTrigger::OnDisable() { _bikesInside.clear(); }

void WhooshSoundTrigger::Play() {
  if (!_audioSource) return;
  _audioSource->SetVolume(kVolume);
  _audioSource->Play();
}

void WhooshSoundTrigger::OnTriggerEnter(engine::Collider& other) {
  const auto* bike = other.GetSceneObject().GetComponentInParent<IAirSpeedSource>();
  if (!bike) {
    Play();
    return;
  }
  if (_bikesInside[bike]++ > 0) return;  // another collider of a bike already inside
  if (bike->AirSpeedKph() < kCloseCallKph) return;
  Play();
  if (auto* bus = Signals::SceneBus()) bus->Trigger<Signals::CloseCallSignal>();
}

void WhooshSoundTrigger::OnTriggerExit(engine::Collider& other) {
  const auto* bike = other.GetSceneObject().GetComponentInParent<IAirSpeedSource>();
  if (!bike) return;
  auto it = _bikesInside.find(bike);
  if (it != _bikesInside.end() && --it->second <= 0) _bikesInside.erase(it);
}

}  // namespace Game::Audio
