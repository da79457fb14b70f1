/*
 * Polls the keyboard every frame and opens the console on an F12 release, provided both exist.
 */
#include "framework/console/OpenConsoleOnKeyboard.h"

#include "engine/input/Devices.h"

namespace Code::Helpers {

void OpenConsoleOnKeyboard::Update() {
  engine::Keyboard* keyboard = engine::Keyboard::Current();
  if (keyboard && keyboard->WasReleasedThisFrame(engine::Key::F12) && _console) _console->Open();
}

}  // namespace Code::Helpers
