// World-placed sound volumes, reacting to any collider entering their trigger:
//   AmbientSoundArea    a looping bed that fades in over 3 s when something enters, out
//                       over 3 s once the last collider has left
//   AudioSoundTrigger   plays its source at 0.7 on entry
//   WhooshSoundTrigger  traffic's pass-by: one of "Whoosh01".."Whoosh03" at 0.7; a bike
//                       at 30 km/h or more also raises CloseCallSignal (once per bike
//                       per entry, however many of its colliders cross), a slower bike
//                       is silent
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Audio {

class IAirSpeedSource;

class AmbientSoundArea : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 3.f;
  engine::Ref<engine::AudioSource> _audioSource;
  float _maxVolume = 1.f;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void FadeTo(float volume);
  bool _started = false;
  int _inside = 0;  // colliders now inside
  float _from = 0, _to = 0, _t = 1;
};

class AudioSoundTrigger : public engine::Component {
 public:
  static constexpr float kVolume = 0.7f;
  engine::Ref<engine::AudioSource> _audioSource;
  std::vector<std::string> _clips;  // authored, not read

  void OnTriggerEnter(engine::Collider& other) override;
};

class WhooshSoundTrigger : public engine::Component {
 public:
  static constexpr float kVolume = 0.7f;
  static constexpr float kCloseCallKph = 30.f;
  engine::Ref<engine::AudioSource> _audioSource;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Play();
  // Colliders of each bike now inside (keys are never dereferenced).
  std::unordered_map<const IAirSpeedSource*, int> _bikesInside;
};

}  // namespace Game::Audio
