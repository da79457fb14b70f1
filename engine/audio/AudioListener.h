// Where the player hears from: the first enabled listener (usually on the camera).
// AudioListener::Volume is the master volume 0..1. With no listener, sounds are heard
// from the world origin.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Cloneable<AudioListener> {
 public:
  static inline float Volume = 1.f;
  // The listener in use, or nullptr.
  static AudioListener* Active();
  void OnEnable() override;
  void OnDisable() override;
  ~AudioListener() override;
};

}  // namespace engine
