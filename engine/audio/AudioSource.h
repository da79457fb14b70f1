// A sound emitter on a scene object. It plays one clip at a time (Play, Pause, Stop,
// with a play position in seconds or samples) plus any number of overlapping
// one-shots. Volume is 0..1; pitch is a playback-speed factor 0..3 (1 = normal).
// SpatialBlend 0 is plain stereo, 1 is fully placed at the object's position:
// attenuated as MinDistance / distance between MinDistance and MaxDistance and
// panned around the listener. The output mixer group's gain applies on top.
// Playback continues while the game is paused (time scale 0); disabling the
// component or its object stops it.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/Quat.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource();
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return _main.Clip; }
  // A different clip stops the one playing and rewinds.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return _volume; }
  void SetVolume(float v);
  float Pitch() const { return _pitch; }
  void SetPitch(float p);
  bool Loop() const { return _main.Loop; }
  void SetLoop(bool loop) { _main.Loop = loop; }
  bool Mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool p) { _playOnAwake = p; }
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float b);
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float d);
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float d);
  const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _group = std::move(group); }

  // Play position of the main clip. Setting it clamps into the clip and works
  // while stopped too (the next Play starts there).
  float Time() const;
  void SetTime(float seconds);
  int TimeSamples() const;
  void SetTimeSamples(int samples);

  // Starts the clip: from the top when it was already playing, where it was when
  // paused, at the set position when stopped.
  void Play();
  void Stop();  // the clip and the one-shots; rewinds
  void Pause();
  void UnPause();
  // The main clip or a one-shot is playing (not paused).
  bool IsPlaying() const;
  // Plays a clip over whatever is playing, at Volume() * volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

  // The gain the main clip was last sent with (volume, mixer, distance, listener).
  float CurrentGain() const { return _main.Gain; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the audio system each frame: fills gains and directions, lists the voices.
  void PrepareVoices(const Vec3& listenerPos, const Quat& listenerRot, float listenerVolume,
                     std::vector<AudioVoice*>& out);
  void AfterProcess();

 private:
  struct OneShot {
    AudioVoice Voice;
    float Scale = 1;
  };
  AudioVoice _main;
  std::vector<OneShot> _oneShots;
  float _volume = 1, _pitch = 1, _spatialBlend = 0, _minDistance = 1, _maxDistance = 500;
  bool _mute = false, _playOnAwake = false;
  std::shared_ptr<AudioMixerGroup> _group;
};

}  // namespace engine
