/*
 * Drives a frame of sound: each registered source lists its voices, the device plays them, and the
 * sources then tidy up. That order matters, since the device reads the Started and Seeked flags
 * that AfterProcess clears. The silent device is also defined here and does nothing but the
 * position arithmetic.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void NullAudioDevice::Process(const std::vector<AudioVoice*>& voices, float dt) {
  for (AudioVoice* v : voices) {
    if (!v->Playing || v->Paused || !v->Clip) continue;
    double frames = v->Clip->Samples();
    // At dt 0.02, pitch 1.5 and 44100 Hz the position moves 1323 frames.
    v->Position += static_cast<double>(dt) * v->Pitch * v->Clip->Frequency();
    if (v->Position >= frames) {
      if (v->Loop) {
        // Keeps the overshoot, so 1050 in a clip of 1000 frames becomes 50, even if a long frame
        // spans several loops.
        v->Position = std::fmod(v->Position, frames);
      } else {
        v->Playing = false;
        v->Position = 0;
      }
    }
  }
}

AudioSystem& AudioSystem::Get() {
  // Never destroyed: sources may still be torn down with the world at exit.
  static AudioSystem* s = new AudioSystem();
  return *s;
}

AudioSystem::AudioSystem() : _device(std::make_unique<NullAudioDevice>()) {
  World::Get().AddHook(FramePhase::BeginFrame, [this](float) { Tick(Time::UnscaledDeltaTime()); });
  // The master volume is static and would otherwise outlast a reset.
  World::Get().AddResetListener([] { AudioListener::Volume = 1.f; });
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  _device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioSystem::Register(AudioSource& s) {
  if (std::find(_sources.begin(), _sources.end(), &s) == _sources.end()) _sources.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) { std::erase(_sources, &s); }

void AudioSystem::Tick(float dt) {
  Vec3 pos;
  Quat rot;
  if (AudioListener* l = AudioListener::Active()) {
    pos = l->GetTransform().Position();
    rot = l->GetTransform().Rotation();
  }
  // Last frame's pointers may lead to one-shots that have since been erased, so the list is
  // rebuilt before use.
  _voices.clear();
  for (AudioSource* s : _sources) s->PrepareVoices(pos, rot, AudioListener::Volume, _voices);
  _device->Process(_voices, std::max(0.f, dt));
  for (AudioSource* s : _sources) s->AfterProcess();
}

}  // namespace engine
