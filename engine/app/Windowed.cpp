#include "engine/app/Windowed.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Log.h"

namespace engine {

WindowedStart StartWindowed(const WindowOptions& options, bool withAudio) {
  WindowedStart r;
  auto backend = SdlBackend::Create(options, &r.Error);
  if (!backend) return r;
  r.Backend = backend.get();
  auto& app = Application::Get();
  app.SetBackend(std::move(backend));
  app.SetHeadless(false);
  if (withAudio) {
    std::string why;
    if (auto dev = OpenALDevice::Open(&why)) {
      Log::Info("Sound on " + dev->DeviceName());
      AudioSystem::Get().SetDevice(std::move(dev));
    } else {
      Log::Warning("No sound (" + why + "); playing silently");
    }
  }
  r.Ok = true;
  return r;
}

void StopWindowed() {
  auto& app = Application::Get();
  AudioSystem::Get().SetDevice(nullptr);
  app.SetBackend(nullptr);
  app.SetHeadless(true);
}

}  // namespace engine
