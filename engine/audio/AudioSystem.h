// Runs sound each frame (at the start of the frame, with the real frame time, so
// sound goes on while the game is paused): gathers the enabled sources, works out
// each voice's gain and direction from the listener, and hands them to the device.
// The device is the null one until the windowed start-up puts OpenAL in.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;

class AudioSystem {
 public:
  static AudioSystem& Get();
  // nullptr puts the null device back.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& Device() { return *_device; }
  // One frame of sound; the main loop calls it, tests may too.
  void Tick(float dt);

  void Register(AudioSource& s);
  void Unregister(AudioSource& s);
  int SourceCount() const { return static_cast<int>(_sources.size()); }
  std::uint64_t NewVoiceId() { return ++_nextVoice; }

 private:
  AudioSystem();
  std::unique_ptr<AudioDevice> _device;
  std::vector<AudioSource*> _sources;
  std::vector<AudioVoice*> _voices;
  std::uint64_t _nextVoice = 0;
};

}  // namespace engine
