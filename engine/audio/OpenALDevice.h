// Sound through OpenAL Soft. Each playing voice gets an AL source (from a pool) fed
// by a buffer made once per clip. The engine does the distance attenuation and the
// mixer gains itself; AL only pans each voice by its direction from the listener.
// Play positions are read back from AL every frame, so game code sees what is heard.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALDevice : public AudioDevice {
 public:
  // Opens the default output; nullptr with a reason when there is none.
  static std::unique_ptr<OpenALDevice> Open(std::string* error);
  ~OpenALDevice() override;
  const char* Name() const override { return "OpenAL"; }
  void Process(const std::vector<AudioVoice*>& voices, float dt) override;
  std::string DeviceName() const;
  int ActiveSources() const;

 private:
  OpenALDevice() = default;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
