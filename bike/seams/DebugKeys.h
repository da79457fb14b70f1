// The keyboard as the bike's debug stopwatches see it (T: 0-100 km/h, R: top speed).
// Bound in the scene table under this type by whoever reads the keyboard for the ride
// (the free ride binds KeyboardDebugKeys); without a binding there is no keyboard and
// the stopwatches are skipped.
#pragma once

namespace Game::Seams {

class IDebugKeys {
 public:
  virtual ~IDebugKeys() = default;
  virtual bool WasPressedThisFrame(char key) const = 0;  // key 'A'..'Z'
};

}  // namespace Game::Seams
