// What the sound hardware is handed each frame: voices (one per playing clip of a
// source, one-shots included), each with its gain, pitch, loop flag and direction
// from the listener. A device plays them and reports back where each one is; the
// null device (headless) just moves the play positions on by the frame time, so
// game code reads the same positions with or without speakers.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"

namespace engine {

struct AudioVoice {
  std::uint64_t Id = 0;
  std::shared_ptr<AudioClip> Clip;
  double Position = 0;  // sample frames from the clip's start
  bool Playing = false;
  bool Paused = false;
  bool Loop = false;
  float Gain = 1;       // everything applied: volume, mixer, distance, listener
  float Pitch = 1;      // playback speed, >= 0
  Vec3 Direction{0, 0, 1};  // unit, in the listener's frame (x right, y up, z ahead)
  bool Started = false;     // (re)started since the last frame: the device starts it at Position
  bool Seeked = false;      // Position was set by game code since the last frame
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;
  // Plays the listed voices for dt seconds and updates Position; a voice that ran
  // out (and does not loop) gets Playing = false and Position = 0. Voices that were
  // listed before and are not now are stopped and released.
  virtual void Process(const std::vector<AudioVoice*>& voices, float dt) = 0;
};

// Moves play positions on by dt * pitch; no sound.
class NullAudioDevice : public AudioDevice {
 public:
  const char* Name() const override { return "null"; }
  void Process(const std::vector<AudioVoice*>& voices, float dt) override;
};

}  // namespace engine
