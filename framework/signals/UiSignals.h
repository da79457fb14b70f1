// Signals of the user interface.
#pragma once
#include <string>

#include "framework/signals/ISignal.h"

namespace Game::Signals::UI {

// Plays a short sound effect. The instance is shared: a sender writes both fields.
class UiSfxSignal : public ISignal {
 public:
  std::string SfxPath;           // "FolderName/SfxName"
  float VolumeMultiplier = 1.f;  // volume of the playing source
};

}  // namespace Game::Signals::UI
