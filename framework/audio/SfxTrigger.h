// Sound-effect requests from game and UI code: they raise UiSfxSignal on the scene's
// bus (found in the container), and the scene's effect listener plays the path.
// Without a bus the request is logged and dropped.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Game::Audio {

class SfxTrigger : public engine::Cloneable<SfxTrigger> {
 public:
  // Plays path ("FolderName/SfxName") at volume 1.
  void SetPathAndTriggerUiSfx(const std::string& path);

 protected:
  static void Raise(const std::string& path, float volumeMultiplier);
};

// A UI button's sound: the effect path and volume set where the button is built.
class UISfxTrigger : public engine::Cloneable<UISfxTrigger, SfxTrigger> {
 public:
  std::string _sfxDir;
  float _volumeMultiplier = 1.f;

  void TriggerUISfx() { Raise(_sfxDir, _volumeMultiplier); }
};

}  // namespace Game::Audio
