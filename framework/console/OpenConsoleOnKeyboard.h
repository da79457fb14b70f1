// Opens the console when F12 is released (opening only: a second release leaves it
// open).
#pragma once
#include "engine/core/Component.h"
#include "framework/console/TaConsole.h"

namespace Code::Helpers {

class OpenConsoleOnKeyboard : public engine::Cloneable<OpenConsoleOnKeyboard> {
 public:
  engine::Ref<taConsole::TaConsole> _console;

  void Update() override;
};

}  // namespace Code::Helpers
