// Start-up of the windowed game in one call: the SDL window and GL renderer become
// the application's backend, and OpenAL becomes the sound device (the null device
// stays, with a warning, when there is no audio output). Headless runs never call it.
#pragma once
#include <string>

#include "engine/app/windowed/SdlBackend.h"

namespace engine {

struct WindowedStart {
  bool Ok = false;
  std::string Error;  // for the player, e.g. "no display available (...); run with --headless ..."
  SdlBackend* Backend = nullptr;  // owned by the Application
};

WindowedStart StartWindowed(const WindowOptions& options = {}, bool withAudio = true);
// Closes the window and the sound device; the application goes back to headless.
void StopWindowed();

}  // namespace engine
