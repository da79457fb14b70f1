// Plays the effects that UI and game code ask for through UiSfxSignal on the scene's
// bus: each raise plays its SfxPath with VolumeMultiplier as the source's volume.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Game::Audio {

class SfxControllerListener : public engine::Component {
 public:
  const std::string& LastPath() const { return _sfxPath; }

  void OnEnable() override;

 private:
  void OnSfx();

  std::string _sfxPath;
  bool _listening = false;
};

}  // namespace Game::Audio
