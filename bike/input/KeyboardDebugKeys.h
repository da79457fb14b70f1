// The debug keys read from the current keyboard: a letter pressed this frame.
#pragma once
#include "bike/seams/DebugKeys.h"

namespace VelkoBike::Input {

class KeyboardDebugKeys : public Game::Seams::IDebugKeys {
 public:
  bool WasPressedThisFrame(char key) const override;
};

}  // namespace VelkoBike::Input
