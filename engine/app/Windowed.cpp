#include "engine/app/Windowed.h"

#include <memory>

#include "engine/app/InputBridge.h"
#include "engine/app/UiPainter.h"
#include "engine/ui/Text.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Log.h"

namespace engine {

WindowedStart StartWindowed(const WindowOptions& options, bool withAudio) {
  WindowedStart r;
  auto backend = SdlBackend::Create(options, &r.Error);
  if (!backend) return r;
  r.Backend = backend.get();
  // Window events reach the devices and the UI; the UI is drawn over the 3D view.
  auto bridge = std::make_shared<InputBridge>();
  backend->SetInputSink([bridge](const InputEvent& e) { bridge->Feed(e); });
  UiPainter::Attach(backend->GetRenderer());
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
  Text::SetMeasurer({});  // headless layout measures with the default again
}

}  // namespace engine
